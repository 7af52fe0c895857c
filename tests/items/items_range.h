// The items range and what the item tests read from it: the key lies within the view's reach at
// the start, the crowbar (same group) and the second key (other group) lie beside the path ahead.
#pragma once

#include "scenarios/session.h"

#include "items/item_members.h"

#include <glm/glm.hpp>

#include <string>

namespace hf::testing {

inline constexpr double kFrame = 1.0 / 60;

class ItemsRange : public Session {
public:
    ItemsRange() { open("items range"); }

    Transform& transformOf(const std::string& id) { return object(id).transform(); }
    Rigidbody& body(const std::string& id) { return *object(id).get<Rigidbody>(); }
    bool imageShown(const std::string& id) { return object(id).get<Image>()->enabled(); }
    bool textShown(const std::string& id) { return object(id).get<Text>()->enabled(); }
    CarryableItem& item(const std::string& id) { return *object(id).get<CarryableItem>(); }
    bool readonlyFlag(const std::string& id, const std::string& type, const std::string& field) {
        return dumpedField(dump(), id, type, field).get<bool>();
    }
    // The key's horizontal speed along where the carry anchor faces, and what the throw's
    // thirteen pushes of 0.8 give along it.
    float keySpeedAlongTheView() {
        const glm::vec3 forward = transformOf("carry").forward();
        const glm::vec3 v = body("key").velocity();
        return glm::dot(glm::vec2(v.x, v.z), glm::vec2(forward.x, forward.z)) / viewLevel();
    }
    float wholePushAlongTheView() { return 0.8f * 13 * viewLevel(); }
    // How far the player has come along the way it faces at the start.
    float along() {
        const glm::vec3 facing{std::sin(glm::radians(131.0f)), 0, std::cos(glm::radians(131.0f))};
        return glm::dot(transformOf("player").position(), facing);
    }
    // Walks forward with the joystick until `distance` along the start facing is reached.
    void walkTo(float distance) {
        play("joystick 0 1\nwait 1");
        for (int i = 0; i < 600 && along() < distance; ++i) frames(1);
        play("joystick off\nwait 1");
    }

private:
    float viewLevel() {
        const glm::vec3 forward = transformOf("carry").forward();
        return glm::length(glm::vec2(forward.x, forward.z));
    }
};

} // namespace hf::testing
