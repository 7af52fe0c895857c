// Objects removed from the scene leave the physics world at the next step: rays stop seeing them
// and what rested on them falls, while the rest of the world goes on as before.
#include "physics_fixture.h"

namespace hf::test {
namespace {

class Removal : public PhysicsFixture {};

TEST_F(Removal, ARemovedFloorDropsWhatRestedOnIt) {
    BoxCollider& ground = floor();
    box("ledge", {10, -0.5f, 0}, {2, 1, 2});
    BoxCollider& crate = box("crate", {0, 1, 0}, Vec3(0.5f));
    BoxCollider& kept = box("kept", {10, 1, 0}, Vec3(0.5f));
    body(crate);
    body(kept);
    steps(60);
    ASSERT_NEAR(position(crate).y, 0.25f, 0.05f);
    ASSERT_TRUE(world().raycast({0, 5, 0}, {0, -1, 0}, 10));
    scene->destroy(ground.gameObject());
    steps(40);
    EXPECT_LT(position(crate).y, -1.0f);
    EXPECT_NEAR(position(kept).y, 0.25f, 0.05f);
    EXPECT_TRUE(world().raycast({10, 5, 0}, {0, -1, 0}, 10));
}

TEST_F(Removal, ARemovedBodyIsNoLongerHit) {
    floor();
    BoxCollider& crate = box("crate", {0, 1, 0}, Vec3(0.5f));
    body(crate);
    steps(30);
    auto hit = world().raycast({0, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &crate.gameObject());
    scene->destroy(crate.gameObject());
    steps(1);
    hit = world().raycast({0, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->id(), "floor");
}

} // namespace
} // namespace hf::test
