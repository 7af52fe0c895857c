// Walker: plays the player's walk from one place of a scene to another as a person at the keys (or
// the controller) would: along the navigation mesh's shortest way, turning the view with the look
// drag toward each corner and holding forward until it is reached.
#pragma once

#include "session.h"

#include "platform/nav/navigation_system.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace hf::testing {

// How one player walks: the commands that hold and let go of forward.
struct WalkKeys {
    std::string forward; // e.g. "hold w" or "stick left 0 1"
    std::string stop;    // e.g. "release w" or "stick left off"
};

class Walker {
public:
    Walker(Session& session, WalkKeys keys) : s_(session), keys_(std::move(keys)) {}

    // Asked every few frames of a walk; once it answers true the walk stops there, failed, and
    // interrupted() says so (a driver that watches for danger, or for its goal done on the way).
    void setWatch(std::function<bool()> watch) { watch_ = std::move(watch); }
    bool interrupted() const { return interrupted_; }

    // Walks to within `near` metres (across the ground) of the goal; false when the mesh has no
    // way there, the walk stalls or the watch stops it.
    bool walkTo(glm::vec3 goal, float near = 0.8f) {
        interrupted_ = false;
        auto* nav = s_.engine().scene()->system<NavigationSystem>();
        if (!nav) return false;
        const std::vector<Vec3> way = nav->path(position(), goal);
        if (way.empty()) return false;
        sensitivity_ = s_.field("player", "FPScontroller", "sensetyvity").get<float>();
        // A way that ends short of the goal (a window the enemies may not path through, a
        // doorway the mesh holds shut) is walked to its end, and the rest straight on.
        const bool short_ = flatDistance(way.back(), goal) > std::max(near + 0.5f, 2.0f);
        for (std::size_t i = 1; i < way.size(); ++i) {
            const bool last = i + 1 == way.size() && !short_;
            if (!walkToCorner(last ? goal : way[i], last ? near : 0.5f) || interrupted_)
                return false;
        }
        if (short_ && (!walkToCorner(goal, near) || interrupted_)) return false;
        return flatDistance(position(), goal) <= near;
    }

private:
    static float flatDistance(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
    glm::vec3 position() { return s_.object("player").transform().position(); }

    // Faces the point across the ground, the view a little below the horizon.
    void face(glm::vec3 point) {
        const glm::vec2 step = s_.dragToFace(point, kWalkingPitch, sensitivity_, 0.5f);
        if (step != glm::vec2(0.0f)) s_.drag(step);
    }

    bool walkToCorner(glm::vec3 corner, float near) {
        float best = flatDistance(position(), corner);
        int sinceCloser = 0;
        face(corner);
        s_.play(keys_.forward + "\nwait 1");
        while (flatDistance(position(), corner) > near) {
            face(corner);
            s_.frames(4);
            if (watch_ && watch_()) {
                interrupted_ = true;
                break;
            }
            const float now = flatDistance(position(), corner);
            if (now < best - 0.05f) {
                best = now;
                sinceCloser = 0;
            } else if (++sinceCloser * 4 > s_.framesIn(kStallSeconds)) {
                break;
            }
        }
        s_.play(keys_.stop + "\nwait 1");
        return flatDistance(position(), corner) <= near + 0.3f;
    }

    static constexpr float kWalkingPitch = 15.0f;
    // A walk that has come no closer for this long has stalled, at any frame rate.
    static constexpr double kStallSeconds = 4.0;
    Session& s_;
    WalkKeys keys_;
    float sensitivity_ = 1.0f;
    std::function<bool()> watch_;
    bool interrupted_ = false;
};

} // namespace hf::testing
