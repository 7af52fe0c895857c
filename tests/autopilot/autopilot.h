// Autopilot: plays the level as a person at the keys or the controller would, through the input
// file's commands alone (the walk, the run, the sit, the look drag, the one press): it walks a
// route's steps along the navigation mesh, tries a step again when it did not take, and gives way
// to the siren whenever she threatens (SirenEvasion), taking the route up again after. It reads
// the scene and the dump to plan and to watch the enemies; it never writes the game's state.
#pragma once

#include "pilot.h"
#include "routes.h"
#include "siren_evasion.h"

#include "items/carryable_item.h"
#include "platform/physics/rigidbody.h"
#include "world/comod.h"

#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace hf::testing {

class Autopilot {
public:
    Autopilot(Session& session, PilotKeys keys, std::uint32_t seed)
        : p_(session, std::move(keys), seed), siren_(p_) {}

    const PilotRecord& record() const { return p_.record; }
    std::string notes() const {
        std::string all;
        for (const auto& n : p_.record.notes) all += n + "\n";
        return all;
    }

    // The intro until the player takes over; the rules closed when they came up over the game.
    bool playIntro() {
        for (long long i = 0, n = p_.s.framesIn(40.0); i < n && !p_.player().activeInHierarchy();
             ++i)
            p_.s.frames(1);
        if (!p_.player().activeInHierarchy()) return p_.note("the player never appeared");
        p_.s.frames(2);
        if (p_.s.engine().time().timeScale == 0.0f) p_.s.play(p_.keys.back + "\nwait 2");
        if (p_.s.engine().time().timeScale != 1.0f) return p_.note("a panel stays over the game");
        return true;
    }

    // Every step in turn; false with a note when one could not be done or the player died. A
    // step given up alive (the clown in the way at a drawer) is taken up again after a walk
    // about, as a person would, a few times over.
    bool playSteps(const std::vector<Step>& steps, const std::string& route = "") {
        int goesLeft = kGoesAtAStep;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (playStep(steps[i])) {
                goesLeft = kGoesAtAStep;
                continue;
            }
            const std::string what = route + (route.empty() ? "" : ": ") + describe(steps[i]);
            if (dead() || --goesLeft == 0)
                return p_.note(what + (dead() ? ": killed" : ": failed"));
            p_.note(p_.where() + ": " + what + " given up for now");
            walkAbout();
            --i;
        }
        return true;
    }
    // The route's steps, then its chapter-end screen.
    bool play(const Route& route) {
        if (!playSteps(route.steps, route.name)) return false;
        for (long long i = 0, n = p_.s.framesIn(20.0); i < n; i += 10) {
            if (dumpedActive(p_.s.dump(), route.endScreen)) return true;
            p_.s.frames(10);
        }
        return p_.note(route.name + ": no end screen");
    }

    // Walks between the places at random, getting away from the siren as on a route, until the
    // player dies or `limit` seconds have gone; the seconds it lived.
    double wander(double limit) {
        // With nothing to finish first, a hunt is run from at once.
        siren_.setHuntMargin(1e9f);
        const double start = now();
        const std::vector<Vec3> places = p_.placesOnTheMesh();
        std::size_t last = places.size();
        while (!dead() && now() - start < limit) {
            if (siren_.threatened()) {
                siren_.evade(start + limit);
                continue;
            }
            std::size_t next =
                std::uniform_int_distribution<std::size_t>(0, places.size() - 1)(p_.random);
            if (next == last) continue;
            last = next;
            if (p_.wayFor(p_.at(), places[next]).empty()) { // shut off for now
                p_.s.frames(1);
                continue;
            }
            p_.walker.setWatch(
                [&] { return dead() || siren_.threatened() || now() - start >= limit; });
            if (!p_.walker.walkTo(places[next], 2.0f) && !p_.walker.interrupted())
                p_.unstick(places[next]);
        }
        return now() - start;
    }

    // Stands where it is until the siren seizes the player or `limit` seconds have gone; the
    // seconds it lived.
    double standIdle(double limit) {
        const double start = now();
        while (!dead() && now() - start < limit) p_.s.frames(5);
        return now() - start;
    }

    bool dead() { return p_.dead(); }
    double now() { return p_.now(); }

private:
    static constexpr int kAttempts = 5;
    static constexpr int kGoesAtAStep = 3; // each of kAttempts tries

    // To one of the level's places, minding the siren and the clown on the way, for a fresh
    // start at a step given up.
    void walkAbout() {
        const std::vector<Vec3> places = p_.placesOnTheMesh();
        if (places.empty()) return;
        const Vec3 to =
            places[std::uniform_int_distribution<std::size_t>(0, places.size() - 1)(p_.random)];
        const double until = now() + 40.0;
        while (!dead() && now() < until) {
            if (siren_.threatened()) {
                siren_.evade(until);
                continue;
            }
            p_.walker.setWatch([&] { return dead() || siren_.threatened() || p_.clownAhead(); });
            if (p_.walker.walkTo(to, 3.0f)) return;
            const bool interrupted = p_.walker.interrupted();
            if (interrupted && !p_.clownAhead()) continue; // the siren: evaded above
            p_.unstick(to);
            if (!interrupted) return; // stalled: far enough about
        }
    }
    // How near an item the body stops to take it. The view pitches the whole body, so looking
    // down swings the eye a metre ahead of the feet: from closer, the eye passes over what lies
    // low (or into the niche it lies in) and the press offers nothing.
    static constexpr float kTakeFrom = 1.8f;
    static constexpr float kReach = 3.2f;          // a little short of an item's reach from the eye
    static constexpr float kClearOfButtons = 6.0f; // from a door, out of its zone
    // How far off a throw stands, attempt by attempt; how far right of the eye the carry anchor
    // is.
    static constexpr float kThrowDistances[] = {6.0f, 5.5f, 5.0f, 6.5f, 4.5f};
    static constexpr float kAnchorRight = 0.5f;
    // A throw aims low on its target (a grate's bars reach well down): it meets it further from
    // the eye.
    static constexpr float kAimBelow = 0.6f;

    static std::string describe(const Step& step) {
        static const char* const acts[] = {"take ", "work ", "bring ", "throw ", "go to ", "drop "};
        return acts[static_cast<int>(step.act)] + step.thing +
               (step.place.empty() ? "" : " to " + step.place);
    }
    Vec3 placeOf(const std::string& id) { return p_.s.object(id).transform().position(); }

    // ---- the steps ----

    bool done(const Step& step) {
        if (step.done) return fieldAt(*step.done) == step.done->value;
        return doneOnTheWay(step);
    }
    // What can be told without a dump, every few frames of a walk.
    bool doneOnTheWay(const Step& step) {
        GameObject& thing = p_.s.object(step.thing);
        auto* item = thing.get<CarryableItem>();
        switch (step.act) {
        case Act::Take:
            return item && item->takeDrop;
        case Act::Bring:
            return !step.done && !thing.activeInHierarchy();
        case Act::Drop:
            return item && !item->takeDrop;
        default:
            return false;
        }
    }
    nlohmann::json fieldAt(const DoneWhen& d) {
        const nlohmann::json dump = p_.s.dump();
        const nlohmann::json* o = dumpedObject(dump, d.id);
        if (o && !d.via.empty()) {
            // The object a reference of that script names ("@id" or "@id:Type").
            const std::size_t dot = d.via.find('.');
            const nlohmann::json ref =
                dumpedField(dump, d.id, d.via.substr(0, dot), d.via.substr(dot + 1));
            if (!ref.is_string()) return nullptr;
            const std::string spelled = ref.get<std::string>();
            o = dumpedObject(dump, spelled.substr(1, spelled.find(':') - 1));
        }
        if (!o) return nullptr;
        const nlohmann::json::json_pointer at(d.pointer);
        if (d.type.empty()) return o->value(at, nlohmann::json());
        for (const auto& c : (*o)["components"])
            if (c["type"] == d.type) return c["fields"].value(at, nlohmann::json());
        return nullptr;
    }

    bool playStep(const Step& step) {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            if (dead()) return false;
            if (done(step)) return true;
            if (attempt > 0) {
                ++p_.record.retries;
                p_.unstick();
            }
            if (tryStep(step, attempt)) return true;
        }
        return done(step);
    }
    bool tryStep(const Step& step, int attempt) {
        switch (step.act) {
        case Act::Take: {
            // An item in a drawer is taken from where the drawer is worked.
            const Transform* holder = p_.s.object(step.thing).transform().parent();
            const bool inDrawer = holder && holder->gameObject().get<comod>();
            // A higher drawer's floor shows over the one above it only from further off.
            if (inDrawer) {
                if (!approach(frontOf(*holder, attempt % 2 ? 2.6f : 2.0f), 0.5f, step))
                    return false;
                // Shut again since (a press meant for the item that the drawer took), it is
                // opened first.
                const std::string drawer = holder->gameObject().id();
                const Step open{Act::Work, drawer, "", drawerOpen(drawer)};
                if (!done(open) && pressOn(drawer, open)) p_.s.playSeconds(1.0);
                return pressOn(step.thing, step);
            }
            // What lies in a niche or past a sill is taken from where the eye sees it.
            const std::optional<Vec3> stand = sightedStand(step.thing, attempt);
            return approach(stand.value_or(placeOf(step.thing)), stand ? 0.4f : kTakeFrom, step) &&
                   pressOn(step.thing, step);
        }
        case Act::Work: {
            const std::optional<Vec3> stand = workingPlace(step.thing);
            if (!stand) return p_.note(p_.where() + ": nowhere to stand to work " + step.thing);
            return approach(*stand, 0.5f, step) && pressOn(step.thing, step);
        }
        case Act::Bring:
            approach(placeOf(step.place), 0.8f, step);
            if (done(step)) return true;
            // A place that wants the press when it is reached (a held item's use).
            if (!dead()) pressOn(step.place, step);
            return done(step);
        case Act::Throw:
            return throwAt(step, attempt);
        case Act::Go:
            approach(placeOf(step.thing), 0.5f, step);
            p_.s.playSeconds(1.0);
            return done(step);
        case Act::Drop:
            if (!step.place.empty()) approach(placeOf(step.place), 2.0f, step);
            return putDown(step);
        }
        return false;
    }

    // Where a player stands to work it: before it, as a drawer opens along its -z and the lever
    // faces along it; at a door, on the side of its doorway the walk reaches first.
    std::optional<Vec3> workingPlace(const std::string& id) {
        const Transform& t = p_.s.object(id).transform();
        auto* door = t.gameObject().get<NavDoor>();
        if (!door) return frontOf(t);
        const Doorway way = doorwayTurned(t, *door, t.rotation());
        return nearestReachable({way.middle - way.across * 2.0f, way.middle + way.across * 2.0f});
    }
    static Vec3 frontOf(const Transform& t, float off = 2.0f) {
        return t.position() - t.forward() * off;
    }

    // A place to stand from which the eye, looking at the item, is in its reach with nothing in
    // between: of those round it, the one with the shortest walk, or the next ones on later
    // attempts. The eye is worked out as the view pitches the whole body (see kTakeFrom).
    std::optional<Vec3> sightedStand(const std::string& id, int attempt) {
        const Vec3 item = placeOf(id);
        auto* physics = p_.scene().system<PhysicsWorld>();
        const Transform& eye = p_.s.engine().scene()->findWithTag("MainCamera")->transform();
        const float eyeUp = glm::length(eye.localPosition());
        const float bodyUp = p_.at().y - p_.nav().snap(p_.at()).y;
        std::vector<std::pair<float, Vec3>> found;
        for (const float off : {1.8f, 1.4f, 2.3f}) {
            for (int k = 0; k < 16; ++k) {
                const float a = glm::two_pi<float>() * static_cast<float>(k) / 16.0f;
                const Vec3 want = item + Vec3(std::cos(a), 0.0f, std::sin(a)) * off;
                const Vec3 feet = p_.nav().snap(want);
                if (flatDistance(feet, want) > 0.3f) continue;
                const Vec3 body = feet + Vec3(0.0f, bodyUp, 0.0f);
                const Vec3 ahead = glm::normalize(Vec3(item.x - body.x, 0.0f, item.z - body.z));
                Vec3 from = body + Vec3(0.0f, eyeUp, 0.0f);
                for (int i = 0; i < 4; ++i) {
                    const float pitch = std::clamp(
                        std::atan2(from.y - item.y, flatDistance(from, item)), -1.39f, 1.39f);
                    from = body + Vec3(0.0f, eyeUp * std::cos(pitch), 0.0f) +
                           ahead * (eyeUp * std::sin(pitch));
                }
                const Vec3 to = item - from;
                if (glm::length(to) > kReach) continue;
                const auto hit = physics->raycast(from, to, glm::length(to));
                if (hit && !Pilot::isOrUnder(hit->object->transform(), p_.s.object(id).transform()))
                    continue;
                const std::vector<Vec3> way = p_.wayFor(p_.at(), feet, 0.6f);
                if (way.empty()) continue;
                found.push_back({wayLength(way), feet});
            }
            if (found.size() > static_cast<std::size_t>(attempt)) break;
        }
        if (found.empty()) return std::nullopt;
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        return found[static_cast<std::size_t>(attempt) % found.size()].second;
    }

    // Of the points, the one on the mesh (not inside a wall or a shut room) with the shortest walk.
    std::optional<Vec3> nearestReachable(const std::vector<Vec3>& points) {
        std::optional<Vec3> best;
        float shortest = 1e9f;
        for (const Vec3& point : points) {
            const std::vector<Vec3> way = p_.nav().path(p_.at(), point);
            if (way.empty() || flatDistance(way.back(), point) > 0.6f) continue;
            const float length = wayLength(way);
            if (length < shortest) shortest = length, best = point;
        }
        return best;
    }

    // A throw is a drop with the view on the target: the held item leaves the carry anchor
    // (below, ahead and right of the eye) along the view, pushed each frame for a fifth of a
    // second, so it flies a few metres, further at a higher frame rate. It must meet the target
    // beyond the eye's reach (an item within it is offered again and breaks nothing), so the
    // thrower stands well off and lobs it. Each attempt stands at another distance; a throw that
    // missed takes the item up again from where it fell.
    bool throwAt(const Step& step, int attempt) {
        if (!holding(step.thing)) {
            const Step take{Act::Take, step.thing};
            if (!approach(placeOf(step.thing), 1.2f, take) || !pressOn(step.thing, take))
                return false;
        }
        const Transform& target = p_.s.object(step.place).transform();
        const float off = kThrowDistances[attempt % std::size(kThrowDistances)];
        // From this side of it: what lies behind a grate is reached through it.
        const Vec3 out = glm::dot(target.forward(), p_.at() - target.position()) >= 0.0f
                             ? target.forward()
                             : -target.forward();
        const std::optional<Vec3> stand = nearestReachable({target.position() + out * off});
        if (!stand) return p_.note(p_.where() + ": nowhere to throw at " + step.place + " from");
        if (!approach(*stand, 0.6f, step)) return false;
        // The anchor sits right of the eye: the view aims that far left of the target.
        const Vec3 eye = p_.s.engine().scene()->findWithTag("MainCamera")->transform().position();
        const Vec3 across = target.position() - Vec3(0.0f, kAimBelow, 0.0f) - eye;
        const Vec3 right = glm::normalize(Vec3(across.z, 0.0f, -across.x));
        const Vec3 aim = eye + across - right * kAnchorRight;
        // The throw's pushes come once a frame: played at a player's frame rate, not the
        // autopilot's coarse step, it flies as far as a player's does.
        const double coarse = p_.s.frameTime();
        p_.s.setFrameTime(1.0 / 60.0);
        struct Restore {
            Session& s;
            double step;
            ~Restore() { s.setFrameTime(step); }
        } restore{p_.s, coarse};
        const std::optional<float> lift =
            liftFor(step.thing, std::hypot(across.x, across.z), across.y);
        if (!lift) return p_.note(p_.where() + ": no throw reaches " + step.place);
        p_.s.lookToward(aim, -*lift);
        // The item glides to the anchor after a take; a throw waits for no hunter.
        p_.s.playSeconds(0.3);
        if (siren_.threatened()) return false;
        if (!offerWorks(step.thing))
            return p_.note(p_.where() + ": the press would not throw " + step.thing);
        p_.s.play(p_.keys.press + "\nwait 1");
        learnThrow(step.thing, *lift);
        p_.s.playSeconds(0.6);
        return done(step);
    }
    // The lowest angle above the horizon, in degrees, at which the held item thrown from the
    // anchor passes `height` metres above the eye `ahead` metres away across the ground: the
    // flight played frame by frame as the item's pushes and the fall make it.
    std::optional<float> liftFor(const std::string& item, float ahead, float height) {
        const auto* body = p_.s.object(item).get<Rigidbody>();
        const float frame = static_cast<float>(p_.s.frameTime());
        const float push = 0.8f / (body ? body->mass() : 1.0f);
        // How far above the mark the throw at that angle passes (below when it falls short).
        auto over = [&](float degrees) {
            const float a = glm::radians(degrees);
            const glm::vec2 view(std::cos(a), std::sin(a));
            // The anchor, 1 m ahead and 0.45 m below the eye along the tilted view.
            glm::vec2 at = view * 1.0f + glm::vec2(-view.y, view.x) * -0.45f, speed(0.0f);
            for (float t = 0.0f; t < 5.0f; t += frame) {
                // One push a frame until the first push's 0.2 s have gone.
                if (t <= 0.2f + 1e-4f) speed += view * push * throwBoost_;
                speed.y -= 9.81f * frame;
                const glm::vec2 next = at + speed * frame;
                if (next.x >= ahead)
                    return glm::mix(at.y, next.y, (ahead - at.x) / (next.x - at.x)) - height;
                at = next;
            }
            return -1e9f;
        };
        for (float degrees = -30.0f; degrees < 60.0f; degrees += 0.5f)
            if (over(degrees) <= 0.0f && over(degrees + 0.5f) > 0.0f) return degrees + 0.5f;
        return std::nullopt;
    }
    // How fast the throw really left the hand, from the item's flight over the frames after its
    // pushes, against what the pushes alone would give: the next throw aims by it.
    void learnThrow(const std::string& item, float lift) {
        p_.s.playSeconds(0.25);
        const Vec3 from = placeOf(item);
        p_.s.frames(2);
        const Vec3 to = placeOf(item);
        const auto* body = p_.s.object(item).get<Rigidbody>();
        const float frame = static_cast<float>(p_.s.frameTime());
        const float pushes = std::floor(0.2f / frame + 1e-4f) + 1.0f;
        const float modelled =
            pushes * 0.8f / (body ? body->mass() : 1.0f) * std::cos(glm::radians(lift));
        const float seen = flatDistance(from, to) / (2.0f * frame);
        if (seen > 0.5f) throwBoost_ = seen / modelled;
    }
    bool holding(const std::string& id) {
        auto* item = p_.s.object(id).get<CarryableItem>();
        return item && item->takeDrop;
    }

    // Looks at the ground before the feet, where no button is, and presses: the held item's drop.
    // Where a button is offered (at a door), it first backs away from it, and walks off from what
    // the button works when backing is not enough (a door's zone is wide, a leaf may be behind).
    bool putDown(const Step& step) {
        for (int back = 0; back < 4 && !offerWorks(step.thing); ++back) {
            const Transform& body = p_.player().transform();
            p_.s.lookToward(body.position() + body.forward() * 1.5f - Vec3(0, 1.5f, 0));
            if (offerWorks(step.thing)) break;
            if (const std::optional<Vec3> there = offeredTarget(); there && back >= 2) {
                Vec3 off = p_.at() - *there;
                off.y = 0.0f;
                if (glm::length(off) > 0.1f)
                    p_.walker.walkTo(*there + glm::normalize(off) * kClearOfButtons, 1.0f);
                continue;
            }
            p_.s.play(p_.keys.backward.forward + "\nwait " + std::to_string(p_.s.framesIn(0.8)) +
                      "\n" + p_.keys.backward.stop + "\nwait 1");
        }
        if (!offerWorks(step.thing))
            return p_.note(p_.where() + ": the press would not drop " + step.thing + " but " +
                           p_.s.field(router(), "PressRouter", "offer").dump());
        p_.s.play(p_.keys.press + "\nwait 2");
        p_.s.playSeconds(1.0);
        return done(step);
    }

    // Walks there, breaking off for the siren and taking the walk up again after; true once
    // there or the step got done on the way.
    bool approach(Vec3 goal, float near, const Step& step) {
        const double until = now() + 300.0;
        int stalls = 0;
        while (now() < until && stalls < 4) {
            if (dead()) return false;
            if (siren_.threatened()) {
                siren_.evade(until);
                continue;
            }
            p_.walker.setWatch([&] {
                return dead() || siren_.threatened() || doneOnTheWay(step) || p_.clownAhead();
            });
            const bool there = p_.walker.walkTo(goal, near);
            if (there || doneOnTheWay(step)) return true;
            if (p_.walker.interrupted() && p_.clownAhead()) {
                p_.unstick(goal);
            } else if (!p_.walker.interrupted()) {
                p_.note(p_.where() + ": stalled on the way to " + p_.show(goal) + p_.clownBeside());
                ++stalls;
                ++p_.record.retries;
                p_.unstick(goal);
            }
        }
        return false;
    }

    // Turns the view onto it and presses, when the press would work that thing; whether the step
    // is done after.
    bool pressOn(const std::string& id, const Step& step) {
        p_.s.lookAt(id);
        // Another thing close beside it on screen (the drawer under the one that is open) may
        // be nearer the centre: the view is nudged off it, above, then to either side.
        const Vec3 at = placeOf(id);
        const Vec3 side = glm::normalize(glm::cross(at - p_.at(), Vec3(0, 1, 0)));
        for (const Vec3 nudge : {Vec3(0, 0.2f, 0), side * 0.2f, side * -0.2f, Vec3(0, -0.2f, 0)}) {
            if (offerWorks(id)) break;
            p_.s.lookToward(at + nudge);
        }
        if (!offerWorks(id))
            return p_.note(p_.where() + ": the press would not work " + id + " at " +
                           p_.show(placeOf(id)) + " but " +
                           p_.s.field(router(), "PressRouter", "offer").dump());
        p_.s.play(p_.keys.press + "\nwait 2");
        p_.s.playSeconds(0.6);
        return done(step);
    }
    std::string router() { return p_.router(); }
    // Where the thing lies that the press would work now.
    std::optional<Vec3> offeredTarget() {
        const nlohmann::json offer = p_.s.field(router(), "PressRouter", "offer");
        if (!offer.is_string()) return std::nullopt;
        GameObject* button = p_.scene().find(offer.get<std::string>());
        auto* action = button ? button->get<WorldAction>() : nullptr;
        if (!action || !action->target) return std::nullopt;
        return action->target->position();
    }
    bool offerWorks(const std::string& id) { return p_.offerWorks(id); }

    Pilot p_;
    SirenEvasion siren_;
    // Measured on the first throws (the pushes overlap the physics' steps); a start from the
    // twentieth-of-a-second frames.
    float throwBoost_ = 2.5f;
};

} // namespace hf::testing
