// The props range and what the prop and boundary tests read from it. The player starts at the
// origin facing the controller's start heading (131 degrees): the area boundary lies 6 ahead, the
// armed basement floor 5 behind and the floor that is not armed 5 to the right. The breakable box
// rests on the ground out of the way, with a light pebble floating nearby and a pit floor under (0,
// -10, 0); the clown stand-in hangs high to the right, behind the player.
#pragma once

#include "scenarios/session.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"

#include <glm/glm.hpp>

#include <cmath>
#include <string>

namespace hf::testing {

class PropsRange : public Session {
public:
    PropsRange() { open("props range"); }

    Transform& transformOf(const std::string& id) { return object(id).transform(); }
    bool present(const std::string& id) { return engine().scene()->find(id) != nullptr; }
    bool active(const std::string& id) { return dumpedActive(dump(), id); }
    int boxStrength() { return dumpedField(dump(), "box", "boxdamage", "damage").get<int>(); }
    // How far the player has come ahead along, and to the right of, the start heading.
    float along() { return glm::dot(transformOf("player").position(), facing()); }
    float side() { return glm::dot(transformOf("player").position(), right()); }
    static Vec3 facing() {
        return {std::sin(glm::radians(131.0f)), 0, std::cos(glm::radians(131.0f))};
    }
    static Vec3 right() {
        return {std::cos(glm::radians(131.0f)), 0, -std::sin(glm::radians(131.0f))};
    }
    float noticeAlpha() { return object("exitNotice").get<Text>()->color.a; }

    // Puts the box at rest `height` above the ground (or above `at`) and lets it fall.
    void dropBox(float height, Vec3 at = Vec3(-8, 0.25f, -6)) {
        Rigidbody& body = *object("box").get<Rigidbody>();
        transformOf("box").setPosition(at + Vec3(0, height, 0));
        transformOf("box").setRotation(Quat(1, 0, 0, 0));
        body.setVelocity(Vec3(0.0f));
        body.setAngularVelocity(Vec3(0.0f));
    }
    // Walks with the joystick held at (x, y) until `done` holds, then lets go.
    template <class Done>
    void walkUntil(const std::string& stick, Done done) {
        play("joystick " + stick + "\nwait 1");
        for (int i = 0; i < 1200 && !done(); ++i) frames(1);
        play("joystick off\nwait 1");
    }
};

} // namespace hf::testing
