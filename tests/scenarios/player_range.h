// The player range scene and what the player tests read from it: positions in the range's own
// frame (its +Z is the way the player faces on the first frame), script fields from the dump.
#pragma once

#include "scenarios/session.h"

#include <glm/glm.hpp>

#include <cmath>
#include <string>

namespace hf::testing {

// The player faces yaw 131 degrees from the first frame on; the range is laid out along it.
inline constexpr float kStartYaw = 131.0f;
inline constexpr double kFrame = 1.0 / 60;

inline glm::vec3 dumpedPosition(const nlohmann::json& dump, const std::string& id) {
    const auto& p = (*dumpedObject(dump, id))["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

inline glm::vec3 dumpedEuler(const nlohmann::json& dump, const std::string& id) {
    const auto& r = (*dumpedObject(dump, id))["rotation"];
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>()};
}

// World position in the range's frame (rotated by the start yaw about the vertical).
inline glm::vec3 inRange(glm::vec3 world) {
    const float a = glm::radians(kStartYaw);
    return {world.x * std::cos(a) - world.z * std::sin(a), world.y,
            world.x * std::sin(a) + world.z * std::cos(a)};
}

class PlayerRange : public Session {
public:
    explicit PlayerRange(std::uint32_t seed = 1) : Session("en", {}, seed) { open("player range"); }

    glm::vec3 position() { return inRange(dumpedPosition(dump(), "player")); }
    float controllerField(const std::string& name) {
        return dumpedField(dump(), "player", "FPScontroller", name).get<float>();
    }
    bool controllerFlag(const std::string& name) {
        return dumpedField(dump(), "player", "FPScontroller", name).get<bool>();
    }
    bool sitFlag(const std::string& name) {
        return dumpedField(dump(), "player", "SitScript", name).get<bool>();
    }
    float height() {
        return dumpedField(dump(), "player", "CharacterController", "height").get<float>();
    }
    float stamina() {
        return dumpedField(dump(), "staminaBar", "Image", "fillAmount").get<float>();
    }
};

} // namespace hf::testing
