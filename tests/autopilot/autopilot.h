// Autopilot: plays the level as a person at the keys or the controller would, through the input
// file's commands alone (the walk, the run, the look drag, the one press, taps): it walks a
// route's steps along the navigation mesh, and breaks off whenever the siren hunts it to run for
// the place the siren would reach last (cover counts), then takes the route up again. It reads
// the scene and the dump to plan and to watch the enemies; it never writes the game's state.
#pragma once

#include "routes.h"
#include "scenarios/session.h"
#include "scenarios/walker.h"

#include "enemies/ai_clown.h"
#include "enemies/ai_sirenna.h"
#include "hud/press_router.h"
#include "hud/world_action.h"
#include "items/carryable_item.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/physics_world.h"
#include "enemies/safe_zones.h"
#include "player/crimmer_script.h"
#include "player/sit_script.h"
#include "world/exit_to_zone.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace hf::testing {

// The commands of one device: the press, what closes a panel, the run, and the four ways to walk.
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
    return {"keyboard",         "press e",
            "press escape",     "press left shift", "press c",
            {"hold w", "release w"}, {"hold a", "release a"},
            {"hold d", "release d"}, {"hold s", "release s"}};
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
    int evasions = 0; // times it broke off to get away from the siren
    int retries = 0;  // steps tried again, walks unstuck
    int hidings = 0;    // times it sat out a hunt in a low hiding place
    int drawnHunts = 0; // hunts she set out on from beyond her sight (a goal drawn, not a sighting)
    bool killedInADrawnHunt = false;
    std::vector<std::string> notes;
};

class Autopilot {
public:
    Autopilot(Session& session, PilotKeys keys, std::uint32_t seed)
        : s_(session), keys_(std::move(keys)), walker_(session, keys_.forward), random_(seed) {}

    const PilotRecord& record() const { return record_; }
    std::string notes() const {
        std::string all;
        for (const auto& n : record_.notes) all += n + "\n";
        return all;
    }

    // The intro until the player takes over; the rules closed when they came up over the game.
    bool playIntro() {
        for (long long i = 0, n = s_.framesIn(40.0); i < n && !player().activeInHierarchy(); ++i)
            s_.frames(1);
        if (!player().activeInHierarchy()) return note("the player never appeared");
        s_.frames(2);
        if (s_.engine().time().timeScale == 0.0f) s_.play(keys_.back + "\nwait 2");
        if (s_.engine().time().timeScale != 1.0f) return note("a panel stays over the game");
        return true;
    }

    // Every step in turn, then the chapter's end screen; false with a note when a step could not
    // be done or the player died.
    bool play(const Route& route) {
        for (const Step& step : route.steps)
            if (!playStep(step))
                return note(route.name + ": " + describe(step) + (dead() ? ": killed" : ": failed"));
        for (long long i = 0, n = s_.framesIn(20.0); i < n; i += 10) {
            if (dumpedActive(s_.dump(), route.endScreen)) return true;
            s_.frames(10);
        }
        return note(route.name + ": no end screen");
    }

    // Walks between the places at random, getting away from the siren as on a route, until the
    // player dies or `limit` seconds have gone; the seconds it lived.
    double wander(double limit) {
        // With nothing to finish first, a hunt is run from at once.
        huntMargin_ = 1e9f;
        const double start = now();
        const std::vector<Vec3> places = walkablePlaces();
        std::size_t last = places.size();
        while (!dead() && now() - start < limit) {
            if (threatened()) {
                evade(start + limit);
                continue;
            }
            std::size_t next = std::uniform_int_distribution<std::size_t>(0, places.size() - 1)(random_);
            if (next == last) continue;
            last = next;
            walker_.setWatch([&] { return dead() || threatened() || now() - start >= limit; });
            if (!walker_.walkTo(places[next], 2.0f) && !walker_.interrupted()) unstick();
        }
        return now() - start;
    }

    // Stands where it is until the siren seizes the player or `limit` seconds have gone; the
    // seconds it lived.
    double standIdle(double limit) {
        const double start = now();
        while (!dead() && now() - start < limit) s_.frames(5);
        return now() - start;
    }

    bool dead() {
        auto* scare = player().get<crimmer_script>();
        return scare && scare->screamer;
    }
    double now() { return s_.engine().time().time; }

private:
    static constexpr int kAttempts = 5;
    static constexpr float kPlayerPace = 4.5f; // a walk with a run in it, metres a second
    static constexpr float kSightMargin = 50.0f;
    static constexpr float kGoBack = 10.0f;
    static constexpr double kLongestHiding = 90.0;
    static constexpr float kRingFrom = 30.0f; // nearer, the ring's way round may lead into her
    static constexpr float kTooClose = 15.0f;

    bool note(const std::string& what) {
        record_.notes.push_back(what);
        return false;
    }
    static std::string show(Vec3 p) {
        char text[64];
        std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.z);
        return text;
    }
    std::string where() {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f s ", now());
        return text + show(at());
    }
    static std::string describe(const Step& step) {
        const char* act = step.act == Act::Take ? "take " : step.act == Act::Work ? "work " : "bring ";
        return act + step.thing + (step.place.empty() ? "" : " to " + step.place);
    }

    Scene& scene() { return *s_.engine().scene(); }
    // The body the controller moves (found while it is still hidden by the intro).
    GameObject& player() { return scene().findAll<FPScontroller>().front()->gameObject(); }
    Vec3 at() { return player().transform().position(); }
    Vec3 placeOf(const std::string& id) { return s_.object(id).transform().position(); }
    NavigationSystem& nav() { return *scene().system<NavigationSystem>(); }

    // ---- the steps ----

    bool done(const Step& step) {
        if (step.done) return fieldAt(*step.done) == step.done->value;
        return doneOnTheWay(step);
    }
    // What can be told without a dump, every few frames of a walk.
    bool doneOnTheWay(const Step& step) {
        GameObject& thing = s_.object(step.thing);
        if (step.act == Act::Take) {
            auto* item = thing.get<CarryableItem>();
            return item && item->takeDrop;
        }
        if (step.act == Act::Bring) return !thing.activeInHierarchy();
        return false;
    }
    nlohmann::json fieldAt(const DoneWhen& d) {
        const nlohmann::json dump = s_.dump();
        const nlohmann::json* o = dumpedObject(dump, d.id);
        if (!o) return nullptr;
        for (const auto& c : (*o)["components"])
            if (c["type"] == d.type) return c["fields"].value(nlohmann::json::json_pointer(d.pointer), nlohmann::json());
        return nullptr;
    }

    bool playStep(const Step& step) {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            if (dead()) return false;
            if (done(step)) return true;
            if (attempt > 0) {
                ++record_.retries;
                unstick();
            }
            switch (step.act) {
            case Act::Take: {
                // An item in something (a drawer) is taken from where that is worked.
                const Transform* holder = s_.object(step.thing).transform().parent();
                const bool inside = holder != nullptr;
                const Vec3 goal = inside ? frontOf(*holder) : placeOf(step.thing);
                if (approach(goal, inside ? 0.5f : 1.2f, step) && pressOn(step.thing, step)) return true;
                break;
            }
            case Act::Work:
                if (approach(frontOf(s_.object(step.thing).transform()), 0.5f, step) &&
                    pressOn(step.thing, step))
                    return true;
                break;
            case Act::Bring:
                approach(placeOf(step.place), 0.8f, step);
                // A place that wants the press when it is reached (a held item's use).
                if (!doneOnTheWay(step) && !dead()) pressOn(step.place, step);
                if (doneOnTheWay(step)) return true;
                break;
            }
        }
        return done(step);
    }

    // Where a player stands to work it: before it, as a drawer opens along its -z and the lever
    // faces along it.
    static Vec3 frontOf(const Transform& t) { return t.position() - t.forward() * 2.0f; }

    // Walks there, breaking off for the siren and taking the walk up again after; true once
    // there or the step got done on the way.
    bool approach(Vec3 goal, float near, const Step& step) {
        const double until = now() + 300.0;
        int stalls = 0;
        while (now() < until && stalls < 4) {
            if (dead()) return false;
            if (threatened()) {
                evade(until);
                continue;
            }
            walker_.setWatch([&] { return dead() || threatened() || doneOnTheWay(step); });
            const bool there = walker_.walkTo(goal, near);
            if (there || doneOnTheWay(step)) return true;
            if (!walker_.interrupted()) {
                note(where() + ": stalled on the way to " + show(goal));
                ++stalls;
                ++record_.retries;
                unstick();
            }
        }
        return false;
    }

    // Turns the view onto it and presses, when the press would work that thing; whether the step
    // is done after.
    bool pressOn(const std::string& id, const Step& step) {
        s_.lookAt(id);
        if (!offerWorks(id))
            return note(where() + ": the press would not work " + id + " but " +
                        s_.field(router(), "PressRouter", "offer").dump());
        s_.play(keys_.press + "\nwait 2");
        s_.playSeconds(0.6);
        return done(step);
    }
    std::string router() { return scene().findAll<PressRouter>().front()->gameObject().id(); }
    // Whether the button a press would work acts on that object (or on one inside it).
    bool offerWorks(const std::string& id) {
        const nlohmann::json offer = s_.field(router(), "PressRouter", "offer");
        if (!offer.is_string() || offer.get<std::string>().empty()) return false;
        GameObject* button = scene().find(offer.get<std::string>());
        auto* action = button ? button->get<WorldAction>() : nullptr;
        if (!action || !action->target) return false;
        for (Transform* t = action->target.get(); t; t = t->parent())
            if (t->gameObject().id() == id) return true;
        for (Transform* t = &s_.object(id).transform(); t; t = t->parent())
            if (t == action->target.get()) return true;
        return false;
    }

    // A step aside (or back) for a walk that stalled on something in the way (the clown, a
    // corner).
    void unstick() {
        const WalkKeys* ways[] = {&keys_.left, &keys_.right, &keys_.backward};
        const WalkKeys& way = *ways[std::uniform_int_distribution<int>(0, 2)(random_)];
        s_.play(way.forward + "\nwait " + std::to_string(s_.framesIn(0.7)) + "\n" + way.stop + "\nwait 1");
    }

    // ---- the siren ----

    Ai_Sirenna* siren() {
        for (Ai_Sirenna* a : scene().findAll<Ai_Sirenna>())
            if (a->gameObject().activeInHierarchy() && a->enabled()) return a;
        return nullptr;
    }
    // Whether something stands between the siren and that point, as her own sight ray meets it.
    bool hiddenFrom(const Ai_Sirenna& a, Vec3 point, bool isPlayer) {
        auto* physics = scene().system<PhysicsWorld>();
        if (!physics) return false;
        const Vec3 from = a.gameObject().transform().position();
        const Vec3 to = point - from;
        const float far = glm::length(to);
        const auto hit = physics->raycast(from, to, far + 1.0f);
        if (!hit) return false;
        if (isPlayer) return hit->object != &player();
        return hit->object != &player() && hit->distance < far - 0.5f;
    }
    // The siren hunts the player from near enough, or is near enough to see them soon. A hunt
    // knows where the player is and walks faster than they do, so running only buys time until
    // she draws another goal: from far off the route goes on, which may end the chapter first.
    // Once away from her, the player goes back to the route only when somewhat further still.
    bool threatened(float further = 0.0f) {
        Ai_Sirenna* a = siren();
        if (!a) return false;
        if (a->Road == 0) return a->dist < huntMargin_ + further;
        // Blind since she last came close: she finds the player only by walking into them.
        if (a->RangeDist <= 0) return a->dist < kTooClose + further;
        // Within her sight a corner turned shows the player at once; beyond it, only what she
        // would soon see counts.
        if (a->dist < a->RangeDist + 3.0f + further) return true;
        return a->dist < kSightMargin + further && !hiddenFrom(*a, at(), true);
    }

    // ---- the low hiding place ----

    // A low hiding place (a crawl space) the player reaches well before the hunting siren: its
    // zone and the point outside its open side. She cannot stand in it, nor near enough beside it
    // to seize whoever sits at its back.
    struct Hideout {
        Vec3 inside;
        Vec3 outside;
    };
    std::optional<Hideout> hideoutFor(const Ai_Sirenna& a) {
        auto* physics = scene().system<PhysicsWorld>();
        const Vec3 her = a.gameObject().transform().position();
        auto* agent = a.gameObject().get<NavAgent>();
        const float herPace = agent ? agent->speed : 5.2f;
        for (bunker* zone : scene().findAll<bunker>()) {
            auto* box = zone->gameObject().get<BoxCollider>();
            if (!box || !physics) continue;
            const Transform& t = zone->gameObject().transform();
            const Vec3 middle = t.position();
            // Its open side: the one a low ray from outside crosses into it unmet.
            for (const Vec3 side : {Vec3(0, 0, 1), Vec3(0, 0, -1), Vec3(1, 0, 0), Vec3(-1, 0, 0)}) {
                const float half = glm::dot(glm::abs(side), box->size) * 0.5f;
                const Vec3 dir = t.rotation() * side;
                const Vec3 low(middle.x, 0.6f, middle.z);
                const Vec3 from = low + dir * (half + 2.0f);
                const auto hit = physics->raycast(from, -dir, 2.0f + half);
                if (hit && hit->object != &zone->gameObject() && hit->object != &player() &&
                    hit->distance < 2.0f + half * 0.5f)
                    continue;
                const Vec3 outside = nav().snap(Vec3(from.x, 0.0f, from.z));
                if (flat(outside, from) > 1.0f) continue;
                const std::vector<Vec3> mine = nav().path(at(), outside);
                if (mine.empty() || flat(mine.back(), outside) > 1.0f) continue;
                const std::vector<Vec3> hers = nav().path(her, outside);
                const float hersLength = hers.empty() ? 1000.0f : length(hers);
                // Time to sit and crawl in before she is near.
                if (hersLength - length(mine) * herPace / kPlayerPace < 30.0f) continue;
                return Hideout{Vec3(middle.x, 0.0f, middle.z) - dir * (half * 0.5f), outside};
            }
        }
        return std::nullopt;
    }

    SitScript* sitting() { return player().get<SitScript>(); }
    bool inHiding() {
        SitScript* sit = sitting();
        return sit && sit->bunker;
    }

    // Crawls into the hiding place and sits the hunt out there, then crawls out and stands; false
    // when there is none to reach in time.
    bool hideIn(const Ai_Sirenna& hunter) {
        const std::optional<Hideout> hideout = hideoutFor(hunter);
        if (!hideout) return false;
        ++record_.hidings;
        note(where() + ": hides at " + show(hideout->inside));
        s_.play(keys_.run + "\nwait 1");
        walker_.setWatch([&] { return dead(); });
        if (!walker_.walkTo(hideout->outside, 0.8f)) return false;
        s_.play(keys_.sit + "\nwait " + std::to_string(s_.framesIn(1.0)));
        Walker crawl(s_, keys_.forward);
        crawl.setWatch([&] { return dead(); });
        crawl.walkTo(hideout->inside, 0.4f);
        if (!inHiding()) {
            s_.play(keys_.sit + "\nwait " + std::to_string(s_.framesIn(1.0)));
            return note(where() + ": could not crawl in");
        }
        // Out once she has given up the hunt and gone beyond her sight, or after long enough that
        // she will not: come within her close range beside it, she hunts on for good.
        const double since = now();
        while (!dead() && now() - since < kLongestHiding) {
            s_.playSeconds(1.0);
            Ai_Sirenna* a = siren();
            if (!a || (a->Road != 0 && a->dist > kSightMargin)) break;
        }
        if (Ai_Sirenna* a = siren(); a && a->Road == 0)
            note(where() + ": she keeps watch " + std::to_string(static_cast<int>(a->dist)) + " m off");
        crawl.walkTo(hideout->outside, 0.6f);
        s_.play(keys_.sit + "\nwait " + std::to_string(s_.framesIn(1.0)));
        note(where() + ": out of hiding");
        return true;
    }

    // A ring run round something while the siren hunts: its middle, its radius, and which way.
    struct Round {
        Vec3 middle;
        float radius;
        float turn; // 1 clockwise seen from above, -1 the other way
    };

    // Gets away until the siren no longer threatens: from a hunt by running a ring round the
    // level, from her sight by running for the best refuge, planned again every two seconds.
    void evade(double until) {
        ++record_.evasions;
        bool drawn = false;
        if (Ai_Sirenna* a = siren()) {
            note(where() + ": away from the siren at " + show(a->gameObject().transform().position()) +
                 " (" + std::to_string(static_cast<int>(a->dist)) + " m, goal " +
                 std::to_string(a->Road) + ")");
            drawn = a->Road == 0 && a->dist > std::max(a->RangeDist, kTooClose) + 1.0f;
            if (drawn) ++record_.drawnHunts;
        }
        const int ticksPerPlan = static_cast<int>(s_.framesIn(2.0) / 5) + 1;
        std::optional<Round> round; // kept for the whole hunt
        while (!dead() && threatened(kGoBack) && now() < until) {
            Ai_Sirenna* a = siren();
            std::optional<Vec3> refuge;
            if (a && a->Road == 0 && hideIn(*a)) continue;
            if (a && a->Road == 0 && a->dist > kRingFrom) {
                if (!round) round = chooseRound(*a);
                refuge = onTheRing(*round);
            } else {
                round.reset();
                refuge = chooseRefuge();
            }
            if (!refuge) {
                unstick();
                continue;
            }
            note(where() + ": runs for " + show(*refuge));
            s_.play(keys_.run + "\nwait 1");
            int ticks = 0;
            walker_.setWatch([&] { return dead() || !threatened(kGoBack) || ++ticks > ticksPerPlan; });
            if (!walker_.walkTo(*refuge, 1.5f) && !walker_.interrupted()) unstick();
        }
        if (dead() && drawn) record_.killedInADrawnHunt = true;
    }

    // A hunter who makes straight for the player never closes on one who runs a wide ring round
    // the level's middle (between its boundary zones): she falls in on an inner ring behind
    // them. Of the two ways round, the one leading away from her.
    Round chooseRound(const Ai_Sirenna& a) {
        Vec3 sum(0.0f);
        int n = 0;
        for (exitToZone* zone : scene().findAll<exitToZone>()) {
            sum += zone->gameObject().transform().position();
            ++n;
        }
        const Vec3 middle = n ? sum / static_cast<float>(n) : Vec3(0.0f);
        Round round{Vec3(middle.x, 0.0f, middle.z), std::max(10.0f, room(middle) * 0.65f), 1.0f};
        const Vec3 out = at() - round.middle;
        const Vec3 along(out.z, 0.0f, -out.x);
        if (glm::dot(along, at() - a.gameObject().transform().position()) < 0.0f) round.turn = -1.0f;
        return round;
    }
    // A point on the ring a little ahead of the player's place round it.
    std::optional<Vec3> onTheRing(const Round& round) {
        const Vec3 out = at() - round.middle;
        const float ahead = std::clamp(7.0f / round.radius, 0.2f, 0.8f);
        const float angle = std::atan2(out.x, out.z) + round.turn * ahead;
        for (float r = round.radius; r < round.radius * 2.0f; r += 2.0f) {
            const Vec3 p = round.middle + Vec3(std::sin(angle), 0.0f, std::cos(angle)) * r;
            const Vec3 onMesh = nav().snap(p);
            if (flat(onMesh, p) < 2.0f) return onMesh;
        }
        return std::nullopt;
    }

    static float length(const std::vector<Vec3>& way) {
        float sum = 0.0f;
        for (std::size_t i = 1; i < way.size(); ++i) sum += glm::distance(way[i - 1], way[i]);
        return sum;
    }
    static float flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
    // How near a walk along the way comes to that point.
    static float nearest(const std::vector<Vec3>& way, Vec3 p) {
        float best = 1e9f;
        for (std::size_t i = 1; i < way.size(); ++i) {
            const glm::vec2 a(way[i - 1].x, way[i - 1].z), b(way[i].x, way[i].z), q(p.x, p.z);
            const glm::vec2 ab = b - a;
            const float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(q - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
            best = std::min(best, glm::distance(a + t * ab, q));
        }
        return best;
    }

    // The level's places on the mesh, and a ring of points about the player.
    std::vector<Vec3> walkablePlaces() {
        std::vector<Vec3> out;
        for (const std::string& id : levelPlaces()) {
            GameObject* o = scene().find(id);
            if (!o) continue;
            const Vec3 p = o->transform().position();
            const Vec3 onMesh = nav().snap(p);
            if (flat(onMesh, p) < 12.0f) out.push_back(onMesh);
        }
        return out;
    }

    // How far the point lies inside the level's edge (its boundary zones, each a long thin box
    // along one side): a hunted player who runs into a corner has nowhere left to go.
    float room(Vec3 p) {
        float least = 1e9f;
        for (exitToZone* zone : scene().findAll<exitToZone>()) {
            auto* box = zone->gameObject().get<BoxCollider>();
            if (!box) continue;
            const Vec3 c = zone->gameObject().transform().position();
            least = std::min(least, box->size.x < box->size.z ? std::abs(p.x - c.x) : std::abs(p.z - c.z));
        }
        return least;
    }

    // Of the places the player gets to well before the siren would, by a way that keeps clear of
    // her, the one she would take longest to reach, with room left about it; out of her sight
    // counts for more.
    std::optional<Vec3> chooseRefuge(bool cornered = false) {
        Ai_Sirenna* a = siren();
        if (!a) return std::nullopt;
        const Vec3 me = at();
        const Vec3 her = a->gameObject().transform().position();
        auto* agent = a->gameObject().get<NavAgent>();
        const float herPace = agent ? agent->speed : 5.2f;
        std::vector<Vec3> candidates = walkablePlaces();
        // Round a building the siren must go the long way: its corners and sides, clear of it.
        for (const std::string& id : levelCover()) {
            GameObject* o = scene().find(id);
            auto* box = o ? o->get<BoxCollider>() : nullptr;
            if (!box) continue;
            const Transform& t = o->transform();
            const glm::vec2 half = glm::vec2(box->size.x, box->size.z) * 0.5f + glm::vec2(2.5f);
            for (float u : {-1.0f, 0.0f, 1.0f})
                for (float v : {-1.0f, 0.0f, 1.0f}) {
                    if (u == 0.0f && v == 0.0f) continue;
                    const Vec3 p = t.position() + t.rotation() * Vec3(u * half.x, 0.0f, v * half.y);
                    const Vec3 onMesh = nav().snap(Vec3(p.x, 0.0f, p.z));
                    if (flat(onMesh, p) < 1.5f) candidates.push_back(onMesh);
                }
        }
        for (float radius : {20.0f, 35.0f})
            for (int i = 0; i < 16; ++i) {
                const float angle = glm::radians(22.5f * static_cast<float>(i));
                const Vec3 p = me + Vec3(std::sin(angle), 0.0f, std::cos(angle)) * radius;
                const Vec3 onMesh = nav().snap(Vec3(p.x, 0.0f, p.z));
                if (flat(onMesh, p) < 2.0f) candidates.push_back(onMesh);
            }
        std::optional<Vec3> best;
        float bestScore = -1e9f;
        for (const Vec3& c : candidates) {
            const std::vector<Vec3> mine = nav().path(me, c);
            if (mine.empty() || flat(mine.back(), c) > 2.0f) continue;
            const float walk = length(mine);
            if (walk < 6.0f) continue;
            // A way past her: while she hunts, not within her reach; else not within her sight.
            const float clear = a->Road != 0 && a->RangeDist > 0 && !cornered ? a->RangeDist + 3.0f : 12.0f;
            if (nearest(mine, her) < clear) continue;
            const std::vector<Vec3> hers = nav().path(her, c);
            const float hersLength = hers.empty() ? 1000.0f : length(hers);
            // How far ahead of her the player gets there: a place she would be at first is none.
            const float lead = hersLength - walk * herPace / kPlayerPace;
            if (lead < 10.0f) continue;
            // The longer her way there, the longer she takes to come; a place with room about it
            // leaves somewhere to go on to.
            float score = hersLength + std::min(room(c), 25.0f);
            // Out of her sight keeps her from hunting; once she hunts it no longer matters.
            if (a->Road != 0 && hiddenFrom(*a, c + Vec3(0, 1.5f, 0), false)) score += 40.0f;
            // Kept to, a plan is not thrown over for a slightly better one every two seconds.
            if (refuge_ && flat(*refuge_, c) < 3.0f) score += 8.0f;
            if (score > bestScore) {
                bestScore = score;
                best = c;
            }
        }
        refuge_ = best;
        // With nowhere out of her sight's reach, any way that keeps out of her hands.
        if (!best && !cornered) return chooseRefuge(true);
        return best;
    }

    Session& s_;
    PilotKeys keys_;
    Walker walker_;
    std::mt19937 random_;
    PilotRecord record_;
    std::optional<Vec3> refuge_; // the one run for last
    float huntMargin_ = 50.0f;   // how near a hunting siren may come before the route gives way
};

} // namespace hf::testing
