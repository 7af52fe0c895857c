// Autopilot: plays the level as a person at the keys or the controller would, through the input
// file's commands alone (the walk, the run, the sit, the look drag, the one press): it walks a
// route's steps along the navigation mesh, tries a step again when it did not take, and gives way
// to the siren whenever she threatens (SirenEvasion), taking the route up again after. It reads
// the scene and the dump to plan and to watch the enemies; it never writes the game's state.
#pragma once

#include "pilot.h"
#include "routes.h"
#include "siren_evasion.h"

#include "hud/press_router.h"
#include "hud/world_action.h"
#include "items/carryable_item.h"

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

    // Every step in turn; false with a note when one could not be done or the player died.
    bool playSteps(const std::vector<Step>& steps, const std::string& route = "") {
        for (const Step& step : steps)
            if (!playStep(step))
                return p_.note(route + (route.empty() ? "" : ": ") + describe(step) +
                               (dead() ? ": killed" : ": failed"));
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
            p_.walker.setWatch(
                [&] { return dead() || siren_.threatened() || now() - start >= limit; });
            if (!p_.walker.walkTo(places[next], 2.0f) && !p_.walker.interrupted()) p_.unstick();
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

    static std::string describe(const Step& step) {
        const char* act = step.act == Act::Take   ? "take "
                          : step.act == Act::Work ? "work "
                                                  : "bring ";
        return act + step.thing + (step.place.empty() ? "" : " to " + step.place);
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
        if (step.act == Act::Take) {
            auto* item = thing.get<CarryableItem>();
            return item && item->takeDrop;
        }
        if (step.act == Act::Bring) return !thing.activeInHierarchy();
        return false;
    }
    nlohmann::json fieldAt(const DoneWhen& d) {
        const nlohmann::json dump = p_.s.dump();
        const nlohmann::json* o = dumpedObject(dump, d.id);
        if (!o) return nullptr;
        for (const auto& c : (*o)["components"])
            if (c["type"] == d.type)
                return c["fields"].value(nlohmann::json::json_pointer(d.pointer), nlohmann::json());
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
            switch (step.act) {
            case Act::Take: {
                // An item in something (a drawer) is taken from where that is worked.
                const Transform* holder = p_.s.object(step.thing).transform().parent();
                const bool inside = holder != nullptr;
                const Vec3 goal = inside ? frontOf(*holder) : placeOf(step.thing);
                if (approach(goal, inside ? 0.5f : 1.2f, step) && pressOn(step.thing, step))
                    return true;
                break;
            }
            case Act::Work:
                if (approach(frontOf(p_.s.object(step.thing).transform()), 0.5f, step) &&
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
            if (siren_.threatened()) {
                siren_.evade(until);
                continue;
            }
            p_.walker.setWatch([&] { return dead() || siren_.threatened() || doneOnTheWay(step); });
            const bool there = p_.walker.walkTo(goal, near);
            if (there || doneOnTheWay(step)) return true;
            if (!p_.walker.interrupted()) {
                p_.note(p_.where() + ": stalled on the way to " + p_.show(goal));
                ++stalls;
                ++p_.record.retries;
                p_.unstick();
            }
        }
        return false;
    }

    // Turns the view onto it and presses, when the press would work that thing; whether the step
    // is done after.
    bool pressOn(const std::string& id, const Step& step) {
        p_.s.lookAt(id);
        if (!offerWorks(id))
            return p_.note(p_.where() + ": the press would not work " + id + " but " +
                           p_.s.field(router(), "PressRouter", "offer").dump());
        p_.s.play(p_.keys.press + "\nwait 2");
        p_.s.playSeconds(0.6);
        return done(step);
    }
    std::string router() { return p_.scene().findAll<PressRouter>().front()->gameObject().id(); }
    // Whether the button a press would work acts on that object (or on one inside it).
    bool offerWorks(const std::string& id) {
        const nlohmann::json offer = p_.s.field(router(), "PressRouter", "offer");
        if (!offer.is_string() || offer.get<std::string>().empty()) return false;
        GameObject* button = p_.scene().find(offer.get<std::string>());
        auto* action = button ? button->get<WorldAction>() : nullptr;
        if (!action || !action->target) return false;
        for (Transform* t = action->target.get(); t; t = t->parent())
            if (t->gameObject().id() == id) return true;
        for (Transform* t = &p_.s.object(id).transform(); t; t = t->parent())
            if (t == action->target.get()) return true;
        return false;
    }

    Pilot p_;
    SirenEvasion siren_;
};

} // namespace hf::testing
