#include "platform/core/class_registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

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
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && readable ? readable.get() : type.name();
    if (name.find('<') == std::string::npos)
        if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

std::vector<std::string> ClassRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : factories_) out.push_back(name);
    return out;
}

} // namespace hf
