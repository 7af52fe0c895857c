/*
 * Turns a material name from a scene file into a pointer and back into a name for the dump. The
 * lookup goes through the resolver, and the field only points at the material without owning it.
 */
#include "platform/graphics/material_ref.h"

#include "platform/core/json_file.h"

#include <nlohmann/json.hpp>

namespace hf {

bool MaterialRef::load(const nlohmann::json& value,
                       const RefResolver& refs,
                       const std::string& path,
                       std::vector<std::string>& errors) {
    std::optional<std::string> named;
    // Both failure returns come before reset(), so a failed load keeps the material that was set
    // before.
    if (!readAssetName(value, path, "a material name", named, errors)) return false;
    // A successful read without a name clears the field and is not an error.
    if (!named) {
        reset();
        return true;
    }
    const std::string& name = *named;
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
