#include "platform/graphics/material_ref.h"

#include "platform/core/json_file.h"

#include <nlohmann/json.hpp>

namespace hf {

bool MaterialRef::load(const nlohmann::json& value,
                       const RefResolver& refs,
                       const std::string& path,
                       std::vector<std::string>& errors) {
    if (value.is_null()) {
        reset();
        return true;
    }
    if (!value.is_string()) {
        errors.push_back(path + ": wrong type: expected a material name or null, got " +
                         shortDump(value));
        return false;
    }
    const std::string name = value.get<std::string>();
    Material* found = refs.findMaterial(name);
    if (!found) {
        errors.push_back(path + ": unknown material \"" + name +
                         "\" (the scene declares its materials under \"materials\")");
        return false;
    }
    reset(found);
    return true;
}

nlohmann::json MaterialRef::dump() const {
    if (!material_) return nullptr;
    return material_->name();
}

} // namespace hf
