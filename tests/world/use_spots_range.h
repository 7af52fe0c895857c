// The use spots range and what the drawer and use-spot tests read from it. The player starts at
// the origin facing the controller's start heading (a yaw of 131 degrees) and walks one straight
// path along it: the chest of drawers on the right (drawer0
// holds the car key, drawer1 the secateurs, drawer2 the valve wheel) with the shovel on the left,
// then the mound (left), the rope with its hanging body (right) and the well (left).
#pragma once

#include "scenarios/session.h"

#include "items/item_members.h"

#include <glm/glm.hpp>

#include <cmath>

#include <string>

namespace hf::testing {

inline constexpr double kFrame = 1.0 / 60;

class UseSpotsRange : public Session {
public:
    UseSpotsRange() { open("use spots range"); }

    Transform& transformOf(const std::string& id) { return object(id).transform(); }
    bool imageShown(const std::string& id) { return object(id).get<Image>()->enabled(); }
    float imageAlpha(const std::string& id) { return object(id).get<Image>()->color.a; }
    bool active(const std::string& id) { return dumpedActive(dump(), id); }
    // Distances along the path and to its right, from the start.
    static glm::vec3 ahead() {
        return {std::sin(glm::radians(131.0f)), 0, std::cos(glm::radians(131.0f))};
    }
    static glm::vec3 right() {
        return {std::cos(glm::radians(131.0f)), 0, -std::sin(glm::radians(131.0f))};
    }
    float along() { return glm::dot(transformOf("player").position(), ahead()); }

    // Walks along the path with the joystick until `along` passes `z` (either way).
    void walkTo(float z) {
        const bool forward = z > along();
        play(forward ? "joystick 0 1\nwait 1" : "joystick 0 -1\nwait 1");
        for (int i = 0; i < 1200 && (forward ? along() < z : along() > z); ++i) frames(1);
        play("joystick off\nwait 1");
    }
    // Opens the drawer that holds an item and takes the item into the hand, looking at it, then
    // looks along the path again.
    void takeFromDrawer(const std::string& drawer, const std::string& item) {
        walkTo(5.0f);
        play("tap open" + drawer + "\nwait 30");
        const glm::vec2 turn = lookAt(item);
        play("tap " + item + "Take\nwait 2");
        drag(-turn);
    }
};

} // namespace hf::testing
