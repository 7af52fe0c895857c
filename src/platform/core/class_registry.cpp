#include "platform/core/class_registry.h"

namespace hf {

std::unique_ptr<Component> ClassRegistry::create(std::string_view name) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    return it->second();
}

std::string ClassRegistry::nameOf(const std::type_info& type) const {
    auto it = names_.find(std::type_index(type));
    return it == names_.end() ? std::string(type.name()) : it->second;
}

std::vector<std::string> ClassRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : factories_) out.push_back(name);
    return out;
}

} // namespace hf
