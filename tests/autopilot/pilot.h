// What the autopilot's parts share: the session, one device's commands, the walker, the random
// numbers of its choices, what it went through, and what it reads of the player.
#pragma once

#include "scenarios/session.h"
#include "scenarios/walker.h"

#include "enemies/ai_clown.h"
#include "hud/press_router.h"
#include "hud/world_action.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_door.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/physics_world.h"
#include "player/crimmer_script.h"
#include "player/fps_controller.h"

#include "routes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace hf::testing {

// The commands of one device: the press, what closes a panel, the run, the sit, and the four
// ways to walk.
struct PilotKeys {
    std::string name;
    std::string press;
    std::string back;
    std::string run;
    std::string sit; // sits and stands
    WalkKeys forward;
    WalkKeys left;
    WalkKeys right;
    WalkKeys backward;
};

inline PilotKeys keyboardPilot() {
    return {"keyboard",
            "press e",
            "press escape",
            "press left shift",
            "press c",
            {"hold w", "release w"},
            {"hold a", "release a"},
            {"hold d", "release d"},
            {"hold s", "release s"}};
}

inline PilotKeys controllerPilot() {
    return {"controller",
            "pad south",
            "pad start",
            "pad leftstick",
            "pad east",
            {"stick left 0 1", "stick left off"},
            {"stick left -1 0", "stick left off"},
            {"stick left 1 0", "stick left off"},
            {"stick left 0 -1", "stick left off"}};
}

// What a run of the autopilot went through, for its test's messages.
struct PilotRecord {
    int evasions = 0;    // times it broke off to get away from the siren
    int retries = 0;     // steps tried again, walks unstuck
    int clownBlocks = 0; // walks stalled with the clown in the way
    int shelterings = 0; // times it sat out a hunt behind a shelter's shut doors
    int drawnHunts = 0; // hunts she set out on from beyond her sight (a goal drawn, not a sighting)
    bool killedInADrawnHunt = false;
    std::vector<std::string> notes;
};

inline float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

inline float wayLength(const std::vector<Vec3>& way) {
    float sum = 0.0f;
    for (std::size_t i = 1; i < way.size(); ++i) sum += glm::distance(way[i - 1], way[i]);
    return sum;
}

// How near a walk along the way comes to that point, across the ground.
inline float nearestOnWay(const std::vector<Vec3>& way, Vec3 p) {
    float best = 1e9f;
    for (std::size_t i = 1; i < way.size(); ++i) {
        const glm::vec2 a(way[i - 1].x, way[i - 1].z), b(way[i].x, way[i].z), q(p.x, p.z);
        const glm::vec2 ab = b - a;
        const float t = glm::dot(ab, ab) > 0
                            ? std::clamp(glm::dot(q - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f)
                            : 0.0f;
        best = std::min(best, glm::distance(a + t * ab, q));
    }
    return best;
}

// A doorway: its middle and the way across it, level.
struct Doorway {
    Vec3 middle{0.0f};
    Vec3 across{0.0f, 0.0f, 1.0f};
};

// The doorway of a door's NavDoor with the door turned so (as it stands, or shut); it is crossed
// along the box's thin side.
inline Doorway doorwayTurned(const Transform& door, const NavDoor& way, glm::quat turn) {
    const Vec3 middle = door.position() + turn * way.center;
    const Vec3 across = turn * (way.size.x < way.size.z ? Vec3(1, 0, 0) : Vec3(0, 0, 1));
    return {middle, glm::normalize(Vec3(across.x, 0.0f, across.z))};
}

struct Pilot {
    Pilot(Session& session, PilotKeys k, std::uint32_t seed)
        : s(session), keys(std::move(k)), walker(session, keys.forward), random(seed) {}

    Scene& scene() { return *s.engine().scene(); }
    NavigationSystem& nav() { return *scene().system<NavigationSystem>(); }
    // The body the controller moves (found while it is still hidden by the intro).
    GameObject& player() { return scene().findAll<FPScontroller>().front()->gameObject(); }
    Vec3 at() { return player().transform().position(); }
    double now() { return s.engine().time().time; }
    bool dead() {
        auto* scare = player().get<crimmer_script>();
        return scare && scare->screamer;
    }

    // The mesh's way there, when it reaches the point and the player's body can walk it: the
    // mesh leads the enemies over a few things that stop the player (the orchard's crossing
    // before its ladder is down), and a hunted player who plans a way there is caught against it.
    std::vector<Vec3> wayFor(Vec3 from, Vec3 to, float near = 2.0f) {
        std::vector<Vec3> way = nav().path(from, to);
        if (way.empty() || flatDistance(way.back(), to) > near) return {};
        auto* physics = scene().system<PhysicsWorld>();
        for (std::size_t i = 1; physics && i < way.size(); ++i) {
            const Vec3 a = way[i - 1] + Vec3(0, kKnee, 0), b = way[i] + Vec3(0, kKnee, 0);
            const float length = glm::distance(a, b);
            if (length < 0.01f) continue;
            const auto hit = physics->raycast(a, b - a, length);
            if (hit && !hit->object->get<NavAgent>() && hit->object != &player()) return {};
        }
        return way;
    }

    // The doorway of a door (an object with a NavDoor) as its shut door stands in it: an open
    // door has turned its zone away. Kept once read, as the shut pose never changes.
    std::optional<Doorway> shutDoorwayOf(const std::string& id) {
        if (const auto known = doorways_.find(id); known != doorways_.end()) return known->second;
        const Transform& t = s.object(id).transform();
        auto* way = t.gameObject().get<NavDoor>();
        std::optional<Doorway> out;
        if (way) {
            glm::quat shut = t.rotation();
            const nlohmann::json state = s.dump();
            for (const char* type : {"openDoor", "openDoor2"})
                if (const nlohmann::json rest = dumpedField(state, id, type, "defaultdoor");
                    rest.is_array())
                    shut = glm::angleAxis(glm::radians(rest[1].get<float>()), Vec3(0, 1, 0));
            out = doorwayTurned(t, *way, shut);
        }
        doorways_[id] = out;
        return out;
    }

    std::string router() { return scene().findAll<PressRouter>().front()->gameObject().id(); }
    // Whether the button a press would work acts on that object (or on one inside it).
    bool offerWorks(const std::string& id) {
        const nlohmann::json offer = s.field(router(), "PressRouter", "offer");
        if (!offer.is_string() || offer.get<std::string>().empty()) return false;
        GameObject* button = scene().find(offer.get<std::string>());
        auto* action = button ? button->get<WorldAction>() : nullptr;
        if (!action || !action->target) return false;
        for (Transform* t = action->target.get(); t; t = t->parent())
            if (t->gameObject().id() == id) return true;
        return isOrUnder(s.object(id).transform(), *action->target);
    }
    static bool isOrUnder(const Transform& t, const Transform& top) {
        for (const Transform* at = &t; at; at = at->parent())
            if (at == &top) return true;
        return false;
    }

    // The level's places, each at its nearest point of the mesh (a building's walkable edge).
    std::vector<Vec3> placesOnTheMesh() {
        std::vector<Vec3> out;
        for (const std::string& id : levelPlaces()) {
            GameObject* o = scene().find(id);
            if (!o) continue;
            const Vec3 p = o->transform().position();
            const Vec3 onMesh = nav().snap(p);
            if (flatDistance(onMesh, p) < 12.0f) out.push_back(onMesh);
        }
        return out;
    }

    // Keeps a line for the test's message; false, for the caller to return.
    bool note(const std::string& what) {
        record.notes.push_back(what);
        return false;
    }
    static std::string show(Vec3 p) {
        char text[64];
        std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.z);
        return text;
    }
    // The clown stands just ahead, where the walk would shove into it.
    bool clownAhead() {
        Vec3 facing = player().transform().forward();
        facing.y = 0.0f;
        if (glm::length(facing) < 0.1f) return false;
        facing = glm::normalize(facing);
        for (ai_clown* clown : scene().findAll<ai_clown>()) {
            Vec3 to = clown->gameObject().transform().position() - at();
            to.y = 0.0f;
            const float d = glm::length(to);
            if (clown->gameObject().activeInHierarchy() && d < kClownAhead && d > 0.01f &&
                glm::dot(to / d, facing) > 0.5f)
                return true;
        }
        return false;
    }
    // ", the clown N m off" when it is close by.
    std::string clownBeside() {
        for (ai_clown* clown : scene().findAll<ai_clown>()) {
            const float d = flatDistance(clown->gameObject().transform().position(), at());
            if (clown->gameObject().activeInHierarchy() && d < 5.0f)
                return ", the clown " + std::to_string(static_cast<int>(d + 0.5f)) + " m off";
        }
        return "";
    }
    std::string where() {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f s ", now());
        return text + show(at());
    }

    // A step aside for a walk that stalled: past the clown when it stands in the way (it stops
    // a little short of the player and does not give way, and it walks faster than the player),
    // at a run to a point beside it on the way on; else aside or back at random.
    void unstick(std::optional<Vec3> goal = std::nullopt) {
        const WalkKeys* ways[] = {&keys.left, &keys.right, &keys.backward};
        const WalkKeys* way = ways[std::uniform_int_distribution<int>(0, 2)(random)];
        for (ai_clown* clown : scene().findAll<ai_clown>()) {
            const Vec3 it = clown->gameObject().transform().position();
            if (!clown->gameObject().activeInHierarchy() || flatDistance(it, at()) > 3.5f) continue;
            ++record.clownBlocks;
            const bool onTheRight = glm::dot(it - at(), player().transform().right()) > 0.0f;
            way = onTheRight ? &keys.left : &keys.right;
            if (goal && passBy(it, *goal)) return;
        }
        s.play(way->forward + "\nwait " + std::to_string(s.framesIn(0.7)) + "\n" + way->stop +
               "\nwait 1");
    }

    // Runs round the clown at `it` to a point beside it toward the goal, on whichever side the
    // body can walk; false when neither can be.
    bool passBy(Vec3 it, Vec3 goal) {
        Vec3 on = goal - it;
        on.y = 0.0f;
        if (glm::length(on) < 0.1f) return false;
        on = glm::normalize(on);
        const Vec3 across(-on.z, 0.0f, on.x);
        // Pressed up against it, the way beside it starts with a step back from it.
        Vec3 away = at() - it;
        away.y = 0.0f;
        for (const float side : {1.0f, -1.0f}) {
            const Vec3 beside = nav().snap(it + across * (side * kPassWide) + on * 1.0f);
            if (flatDistance(beside, it) < kPassWide - 0.5f || wayFor(at(), beside, 0.8f).empty())
                continue;
            s.play(keys.run + "\nwait 1");
            if (glm::length(away) > 0.1f) {
                const Vec3 back = nav().snap(at() + glm::normalize(away + across * side) * 2.5f);
                if (!wayFor(at(), back, 0.8f).empty()) walker.walkTo(back, 0.8f);
            }
            walker.walkTo(beside, 1.0f);
            return true;
        }
        return false;
    }

    static constexpr float kKnee = 0.7f;     // above the mesh, under anything the player steps over
    static constexpr float kPassWide = 3.0f; // from the clown, passing it
    static constexpr float kClownAhead = 2.2f; // nearer ahead than this, it is in the way

    Session& s;
    PilotKeys keys;
    Walker walker;
    std::mt19937 random;
    PilotRecord record;

private:
    std::map<std::string, std::optional<Doorway>> doorways_;
};

} // namespace hf::testing
