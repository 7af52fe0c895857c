// Light: a point, spot or directional light, as `lightType` says. It shines from its object's
// position, spot and directional lights along the object's forward (+Z), in `color` × `intensity`.
// Point and spot lights reach `range` world units, fading to nothing there; a spot light's cone is
// `spotAngle` degrees across, with a soft rim. The player's torch is a spot light on the view
// camera's object:
//
//   {"type": "Light", "lightType": "spot", "range": 28, "spotAngle": 55, "intensity": 1.6}
//
// A lamp whose glass is a material lit by a script (the generator's lamp turning from dim to
// bright green) names it as `tint`: its light is then also multiplied by that material's colour.
#pragma once

#include "platform/core/component.h"
#include "platform/core/field_checks.h"
#include "platform/graphics/detail/enum_field.h"
#include "platform/graphics/material_ref.h"

#include <array>

namespace hf {

enum class LightType { Point, Spot, Directional };
inline std::span<const std::string_view> choiceNames(LightType) {
    static constexpr std::array<std::string_view, 3> names{"point", "spot", "directional"};
    return names;
}

// Far brighter than any light of the game (at most 2), still short of blowing every pixel out.
inline constexpr float kMaxLightIntensity = 100.0f;

class Light final : public Component {
public:
    // Not "type": scene files name a component's class with that key.
    FIELDS((EnumField<LightType>, lightType, LightType::Point),
           (Color, color, Color{}, within(0, kMaxLightIntensity)),
           (float, intensity, 1.0f, within(0, kMaxLightIntensity)),
           (float, range, 10.0f, within(0, kMaxWorldExtent)),
           (float, spotAngle, 30.0f, within(1, 179)),
           (MaterialRef, tint, MaterialRef{}, optional))

    // What it shines, colour × intensity × the tint's colour.
    Vec3 shine() const;
};

} // namespace hf
