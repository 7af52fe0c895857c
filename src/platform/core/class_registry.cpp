/*
 * Builds components from their scene names and finds the name for a C++ type.
 * undeclaredReferences() tests the registered classes by building one component of each and
 * comparing, by address, the references the census saw with those the component reports.
 */
#include "platform/core/class_registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>

namespace hf {

std::unique_ptr<Component> ClassRegistry::create(std::string_view name) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    return it->second();
}

std::string ClassRegistry::nameOf(const std::type_info& type) const {
    auto it = names_.find(std::type_index(type));
    if (it != names_.end()) return it->second;
    // A base or interface that scenes never name (Collider): its C++ name, readable.
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it, not delete.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && readable ? readable.get() : type.name();
    // "hf::Collider" becomes "Collider". A template's name stays whole, because its last "::" may
    // lie inside the arguments.
    if (name.find('<') == std::string::npos)
        if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

std::vector<std::string> ClassRegistry::undeclaredReferences() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : factories_) {
        // Has to stand before factory() runs, since the references it is to see come into being
        // with the component.
        RefCensus census;
        const std::unique_ptr<Component> made = factory();
        std::set<const RefBase*> declared;
        std::vector<const RefBase*> held;
        // The component belongs to no object here, so its reflect methods must work without an
        // owner.
        for (const FieldInfo& field : made->fields()) {
            if (auto* ref = std::get_if<RefBase*>(&field.ptr)) declared.insert(*ref);
            if (auto* custom = std::get_if<CustomField*>(&field.ptr))
                (*custom)->heldReferences(held);
        }
        declared.insert(held.begin(), held.end());
        std::vector<NeedInfo> needs;
        made->reflectNeeds(needs);
        // fields() leaves out needs that are neither shown nor settable, so all needs are added
        // here; the set absorbs those met twice.
        for (const NeedInfo& need : needs) declared.insert(need.ref);
        std::size_t undeclared = 0;
        for (const RefBase* ref : census.seen())
            if (!declared.count(ref)) ++undeclared;
        if (undeclared > 0)
            out.push_back(name + ": " + std::to_string(undeclared) +
                          (undeclared == 1
                               ? " reference member that no field declaration covers"
                               : " reference members that no field declaration covers"));
    }
    return out;
}

std::vector<std::string> ClassRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : factories_) out.push_back(name);
    return out;
}

} // namespace hf
