// Trigger pairs are tested again only from the side of a collider that moved or changed since the
// last step. Whichever side a script changes, and whatever the order the two were made in, the
// events must be those of a full test: each case changes one thing once everything rests.
#include "physics_fixture.h"

#include <functional>
#include <map>

namespace hf::test {
namespace {

using Log = std::vector<std::string>;

// A box asleep on the floor at the origin inside the static trigger "around"; a static trigger
// "zone" at x = 5; a kinematic body carrying the trigger "carrier" at x = -5 and, made after
// it, a static trigger "late" at z = -5; a static wall at (-5, 0.5, 5).
struct TriggerScene {
    BoxCollider* cube = nullptr;
    BoxCollider* around = nullptr;
    BoxCollider* zone = nullptr;
    SphereCollider* carrier = nullptr;
    BoxCollider* late = nullptr;
    BoxCollider* wall = nullptr;
    std::map<std::string, Recorder*> logs;
};

struct TriggerCase {
    const char* name;
    std::function<void(TriggerScene&)> change;
    std::map<std::string, Log> expected; // the logs after the change, by listener
};

void PrintTo(const TriggerCase& c, std::ostream* out) { *out << c.name; }

class RestingTriggers : public PhysicsFixture, public ::testing::WithParamInterface<TriggerCase> {
protected:
    RestingTriggers() {
        floor();
        s.around = &box("around", {0, 0.5f, 0}, {3, 3, 3}, true);
        s.cube = &box("cube", {0, 0.5f, 0}, {1, 1, 1});
        body(*s.cube);
        s.zone = &box("zone", {5, 0.5f, 0}, {1, 1, 1}, true);
        s.carrier = &sphere("carrier", {-5, 0.5f, 0}, 0.5f, true);
        body(*s.carrier, true);
        s.late = &box("late", {0, 0.5f, -5}, {1, 1, 1}, true);
        s.wall = &box("wall", {-5, 0.5f, 5}, {1, 1, 1});
        for (Collider* c : std::initializer_list<Collider*>{s.around, s.zone, s.carrier, s.late})
            s.logs[c->gameObject().id()] = &recorder(*c);
        steps(150);
    }
    Log logOf(const std::string& id) { return s.logs.at(id)->log; }
    TriggerScene s;
};

TEST_P(RestingTriggers, GiveTheEventsOfAFullTest) {
    ASSERT_TRUE(s.cube->gameObject().get<Rigidbody>()->isSleeping());
    ASSERT_EQ(logOf("around"), (Log{"enter cube"}));
    for (auto& [id, recorder] : s.logs) recorder->log.clear();
    GetParam().change(s);
    steps(3);
    for (const auto& [id, recorder] : s.logs) {
        const auto it = GetParam().expected.find(id);
        EXPECT_EQ(recorder->log, it == GetParam().expected.end() ? Log{} : it->second) << id;
    }
}

void place(Component& c, Vec3 position) { c.transform().setPosition(position); }

const TriggerCase kCases[] = {
    {"NothingChanges", [](TriggerScene&) {}, {}},
    {"ATriggerMovesOntoTheRestingBox",
     [](TriggerScene& s) {
         place(*s.zone, {0, 0.5f, 0});
     },
     {{"zone", {"enter cube"}}}},
    {"ATriggerGrowsOverTheRestingBox",
     [](TriggerScene& s) {
         s.zone->size = {10.2f, 1, 1};
     },
     {{"zone", {"enter cube"}}}},
    {"ATriggerStopsMeetingTheRestingBoxsLayer",
     [](TriggerScene& s) { s.around->collidesWith = 0; },
     {{"around", {"exit cube"}}}},
    {"ATriggerMovesOffTheRestingBox",
     [](TriggerScene& s) {
         place(*s.around, {0, 0.5f, 10});
     },
     {{"around", {"exit cube"}}}},
    {"AStaticMovesIntoAMovingTrigger",
     [](TriggerScene& s) {
         place(*s.wall, {-5, 0.5f, 0});
     },
     {{"carrier", {"enter wall"}}}},
    {"AMovingTriggerMovesOntoAnOlderTrigger",
     [](TriggerScene& s) {
         place(*s.carrier, {5, 0.5f, 0});
     },
     {{"carrier", {"enter zone"}}, {"zone", {"enter carrier"}}}},
    {"AMovingTriggerMovesOntoANewerTrigger",
     [](TriggerScene& s) {
         place(*s.carrier, {0, 0.5f, -5});
     },
     {{"carrier", {"enter late"}}, {"late", {"enter carrier"}}}},
    {"AnOlderTriggerMovesOntoAMovingTrigger",
     [](TriggerScene& s) {
         place(*s.zone, {-5, 0.5f, 0});
     },
     {{"carrier", {"enter zone"}}, {"zone", {"enter carrier"}}}},
    {"ANewerTriggerMovesOntoAMovingTrigger",
     [](TriggerScene& s) {
         place(*s.late, {-5, 0.5f, 0});
     },
     {{"carrier", {"enter late"}}, {"late", {"enter carrier"}}}},
    {"TheMovingTriggerMovesInsideTheBoxsTrigger",
     [](TriggerScene& s) {
         place(*s.carrier, {0, 0.5f, 0.9f});
     },
     {{"carrier", {"enter around", "enter cube"}}, {"around", {"enter carrier"}}}},
};

INSTANTIATE_TEST_SUITE_P(OnceAllRests,
                         RestingTriggers,
                         ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hf::test
