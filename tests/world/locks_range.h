// The locks range and what the door, padlock, chain and board tests read from it. The doors stand
// in a row east of the items: a free door, one held by the padlock that the first key opens, one
// held by the padlock of the second key, and a wide boarded gate whose three boards stand far
// enough apart for the camera probe to reach one at a time.
#pragma once

#include "scenarios/session.h"

#include "items/item_members.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "world/cepo4ka.h"
#include "world/doski.h"
#include "world/open_door.h"
#include "world/zamok.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hf::testing {

inline constexpr double kFrame = 1.0 / 60;

class LocksRange : public Session {
public:
    LocksRange() { open("locks range"); }

    // Puts the player down at (x, z); the camera probe's enters and leaves come with the next
    // steps.
    void standAt(float x, float z) {
        object("player").transform().setPosition({x, 1.52f, z});
        frames(2);
    }
    // Somewhere that no zone reaches.
    void standAway() { standAt(40.0f, -10.0f); }
    // At each door, in its zone and out of every other.
    void standAtFreeDoor() { standAt(30.0f, -1.5f); }
    void standAtLockedDoor() { standAt(30.0f, 10.5f); }
    void standAtLocked2Door() { standAt(30.0f, 22.5f); }
    void standAtBoard(const std::string& board) {
        const float x = board == "board" ? 27.0f : board == "board1" ? 30.0f : 33.0f;
        standAt(x, 35.0f);
    }

    // Takes an item from beside it with its take button.
    void take(const std::string& item, const std::string& button) {
        const Vec3 p = object(item).transform().position();
        standAt(p.x + 0.5f, p.z);
        play("tap " + button + "\nwait 2");
    }

    bool imageShown(const std::string& id) { return object(id).get<Image>()->enabled(); }
    bool textShown(const std::string& id) { return object(id).get<Text>()->enabled(); }
    AudioSource& audio(const std::string& id) { return *object(id).get<AudioSource>(); }
    Rigidbody& body(const std::string& id) { return *object(id).get<Rigidbody>(); }
    float yaw(const std::string& id) { return object(id).transform().eulerAngles().y; }
    nlohmann::json field(const std::string& id, const std::string& type, const std::string& name) {
        return dumpedField(dump(), id, type, name);
    }
    bool doorOpen(const std::string& id, const std::string& type = "openDoor") {
        return field(id, type, "open").get<bool>();
    }
    std::string animatorState(const std::string& id) {
        return field(id, "Animator", "controller")["state"].get<std::string>();
    }
    bool triggerSet(const std::string& id, const std::string& trigger) {
        return field(id, "Animator", "controller")["parameters"][trigger].get<bool>();
    }
    long logCount(const std::string& line) {
        const auto& all = engine().log().all();
        return std::count(all.begin(), all.end(), line);
    }
};

// The smallest angle between two yaws, in degrees.
inline float yawGap(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

} // namespace hf::testing
