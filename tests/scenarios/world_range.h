// The world range and the moves a session through it is made of: the player is set down beside a
// station (each stands apart, so the camera probe is in one station's zones at a time), then plays
// its input there.
#pragma once

#include "scenarios/session.h"

#include <string>

namespace hf::testing {

class WorldRange : public Session {
public:
    WorldRange() { open("world range"); }

    void standAt(float x, float z) {
        object("player").transform().setPosition({x, 1.52f, z});
        frames(2);
    }
    // Set down at an offset from an object, as the stations are laid out around them.
    void standBy(const std::string& id, float dx, float dz) {
        const Vec3 p = object(id).transform().position();
        standAt(p.x + dx, p.z + dz);
    }
    // Takes an item lying on the ground by its take button.
    void takeFromGround(const std::string& item) {
        standBy(item, 0.5f, 0.0f);
        play("tap " + item + "Take\nwait 2");
    }
    // Opens a drawer of the chest and takes what it holds.
    void takeFromDrawer(const std::string& drawer, const std::string& item) {
        standBy("chest", 0.3605f, 1.9391f);
        play("tap open" + drawer + "\nwait 30\ntap " + item + "Take\nwait 2");
    }
};

} // namespace hf::testing
