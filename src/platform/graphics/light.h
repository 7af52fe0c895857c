// Light: a point, spot or directional light. It shines from its object's position along the
// object's forward (+Z) (spot and directional), in `color` × `intensity`. Point and spot lights
// reach `range` world units, fading to nothing there; a spot light's cone is `spotAngle` degrees
// across, with a soft rim. The player's torch is a spot light on the view camera's object.
#pragma once

#include "platform/core/component.h"
#include "platform/graphics/enum_field.h"

#include <array>

namespace hf {

enum class LightType { Point, Spot, Directional };
inline std::span<const std::string_view> choiceNames(LightType) {
    static constexpr std::array<std::string_view, 3> names{"point", "spot", "directional"};
    return names;
}

class Light final : public Component {
public:
    EnumField<LightType> type{LightType::Point};
    Color color;
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;

    FIELDS(type, color, intensity, range, spotAngle)
};

} // namespace hf
