// MaterialRef: the field type for "a material" in components and scripts. A scene file names one
// of the scene's materials (declared under "materials") or writes null for none; the dump shows
// the name again (or null). The material belongs to the scene and lives as long as it.
#pragma once

#include "platform/core/material.h"
#include "platform/core/reflection.h"

namespace hf {

class MaterialRef final : public CustomField {
public:
    MaterialRef() = default;
    MaterialRef(Material* material) : material_(material) {} // NOLINT: assigned like a pointer
    MaterialRef(const MaterialRef&) = default;
    MaterialRef& operator=(const MaterialRef&) = default;

    Material* get() const { return material_; }
    Material* operator->() const { return material_; }
    Material& operator*() const { return *material_; }
    explicit operator bool() const { return material_ != nullptr; }
    void reset(Material* material = nullptr) { material_ = material; }

    // Errors ("path: reason"): not a string or null, or no material of that name in the scene.
    bool load(const nlohmann::json& value,
              const RefResolver& refs,
              const std::string& path,
              std::vector<std::string>& errors) override;
    nlohmann::json dump() const override;

private:
    Material* material_ = nullptr;
};

} // namespace hf
