// The world skips colliders and bodies that nothing changed since the last step. Whatever a
// script changes on a body at rest (or on a static collider under a parent) must still be seen:
// each case changes one thing and a ray down (or sideways) shows where the world now has it.
#include "physics_fixture.h"

#include <functional>

namespace hf::test {
namespace {

// A box resting asleep on the floor at the origin with a child collider 2 m beside it, and a
// static post under a parent object at x = -4, 1 m along the parent's x.
struct RestingScene {
    BoxCollider* cube = nullptr;
    BoxCollider* side = nullptr; // on a child of the cube
    Rigidbody* rig = nullptr;
    GameObject* holder = nullptr;
    BoxCollider* post = nullptr; // static, on a child of `holder`
};

struct Change {
    const char* name;
    std::function<void(RestingScene&)> apply;
    Vec3 origin;     // of a ray down, or towards +x when `sideways`
    bool sideways;   // a ray along +x instead of down
    const char* hit; // the object id the ray should hit, or "" for nothing
    float distance;  // to the hit, when there is one
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class RestingChanges : public PhysicsFixture, public ::testing::WithParamInterface<Change> {
protected:
    RestingChanges() {
        floor();
        s.cube = &box("cube", {0, 0.5f, 0}, {1, 1, 1});
        s.rig = &body(*s.cube);
        GameObject& child = object("side", {2, 0, 0}, &s.cube->gameObject());
        s.side = &child.add<BoxCollider>();
        s.holder = &object("holder", {-4, 0, 0});
        s.post = &object("post", {1, 1, 0}, s.holder).add<BoxCollider>();
        s.post->size = {1, 2, 1};
        steps(150);
    }
    RestingScene s;
};

TEST_P(RestingChanges, AreSeenAtTheNextQuery) {
    ASSERT_TRUE(s.rig->isSleeping());
    const Change& change = GetParam();
    change.apply(s);
    const Vec3 direction = change.sideways ? Vec3(1, 0, 0) : Vec3(0, -1, 0);
    const auto hit = world().raycast(change.origin, direction, 20.0f);
    if (*change.hit == '\0') {
        EXPECT_FALSE(hit) << "hit " << hit->object->id();
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->id(), change.hit);
    EXPECT_NEAR(hit->distance, change.distance, 1e-3f);
    // A step later the world still agrees, awake or not.
    steps(1);
    const auto again = world().raycast(change.origin, direction, 20.0f);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->object->id(), change.hit);
}

const Change kChanges[] = {
    {"Nothing", [](RestingScene&) {}, {0, 5, 0}, false, "cube", 4.0f},
    {"ChildColliderMoves",
     [](RestingScene& s) {
         s.side->transform().setLocalPosition({3, 0, 0});
     },
     {3, 5, 0},
     false,
     "side",
     4.0f},
    {"ChildColliderGrows",
     [](RestingScene& s) {
         s.side->size = {1, 3, 1};
     },
     {2, 5, 0},
     false,
     "side",
     3.0f},
    {"ChildColliderOff",
     [](RestingScene& s) { s.side->setEnabled(false); },
     {2, 5, 0},
     false,
     "floor",
     5.0f},
    {"ChildObjectOff",
     [](RestingScene& s) { s.side->gameObject().setActive(false); },
     {2, 5, 0},
     false,
     "floor",
     5.0f},
    {"OwnColliderGrows",
     [](RestingScene& s) {
         s.cube->size = {1, 3, 1};
     },
     {0, 5, 0},
     false,
     "cube",
     3.0f},
    {"OwnColliderCentreMoves",
     [](RestingScene& s) {
         s.cube->center = {0, 1, 0};
     },
     {0, 5, 0},
     false,
     "cube",
     3.0f},
    {"BodyStopsDetecting",
     [](RestingScene& s) { s.rig->setDetectCollisions(false); },
     {0, 5, 0},
     false,
     "floor",
     5.0f},
    {"ParentOfStaticMoves",
     [](RestingScene& s) {
         s.holder->transform().setPosition({-6, 0, 0});
     },
     {-10, 1, 0},
     true,
     "post",
     4.5f},
    {"ParentOfStaticTurns",
     [](RestingScene& s) {
         s.holder->transform().setEulerAngles({0, 180, 0});
     },
     {-10, 1, 0},
     true,
     "post",
     4.5f},
    {"ParentOfStaticOff",
     [](RestingScene& s) { s.holder->setActive(false); },
     {-3, 5, 0},
     false,
     "floor",
     5.0f},
    {"StaticGrows",
     [](RestingScene& s) {
         s.post->size = {1, 4, 1};
     },
     {-3, 5, 0},
     false,
     "post",
     2.0f},
    {"StaticUntouched", [](RestingScene&) {}, {-10, 1, 0}, true, "post", 6.5f},
};

INSTANTIATE_TEST_SUITE_P(OnThingsAtRest,
                         RestingChanges,
                         ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hf::test
