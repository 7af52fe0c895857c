// Ray casts: the first solid collider within the length, at the poses scripts just set.
#include "physics_fixture.h"

namespace hf::test {
namespace {

// Casts rays, mostly along +z, and checks which collider, object and body come back and at what
// distance. The constructor places the wall and runs one step; forward() then casts from (0, 1,
// 0), so a case only has to put something between the origin and the wall. Several cases cast
// without a step after their changes, so the query itself has to take up new colliders, switches
// and poses.
class Rays : public PhysicsFixture {
protected:
    Rays() {
        wall = &box("wall", {0, 1, 10}, {4, 2, 0.5f});
        steps(1);
    }
    std::optional<RaycastHit> forward(float length = 20.0f) {
        return world().raycast({0, 1, 0}, {0, 0, 2}, length); // not a unit direction
    }
    BoxCollider* wall = nullptr;
};

TEST_F(Rays, HitsTheFirstSolidColliderWithinTheLength) {
    auto hit = forward();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall);
    EXPECT_EQ(hit->object, &wall->gameObject());
    EXPECT_EQ(hit->rigidbody, nullptr);
    // The near face is at 10 - 0.25 = 9.75. The direction passed in has length 2, so distance
    // counts world units, not multiples of that vector, which would give 4.875.
    EXPECT_NEAR(hit->distance, 9.75f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 9.75f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    // This length ends 0.05 short of the face.
    EXPECT_FALSE(forward(9.7f));
    EXPECT_FALSE(world().raycast({0, 1, 0}, {0, 0, 0}, 20));
    EXPECT_FALSE(world().raycast({0, 1, 0}, {0, 0, 1}, 0));
}

// The five decoys stand on the ray between z = 3 and z = 7, so a hit on the wall shows that each
// was passed over.
TEST_F(Rays, TriggersAndSwitchedOffCollidersAreNotHit) {
    box("zone", {0, 1, 5}, {4, 4, 1}, true);
    auto& probe = sphere("probe", {0, 1, 3}, 0.3f, true);
    body(probe, true);
    auto& held = box("held", {0, 1, 4}, {1, 1, 1});
    body(held, true).setDetectCollisions(false);
    auto& gone = box("gone", {0, 1, 6}, {1, 1, 1});
    gone.gameObject().setActive(false);
    auto& off = box("off", {0, 1, 7}, {1, 1, 1});
    off.setEnabled(false);
    auto hit = forward();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall);
}

TEST_F(Rays, SeeBodiesControllersAndWhatScriptsJustMoved) {
    auto& player = object("player", {0, 1, 8}).add<CharacterController>();
    auto hit = forward();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &player);
    player.gameObject().setActive(false);

    auto& door = box("door", {3, 1, 5}, {1, 2, 0.2f});
    auto& cube = box("cube", {-3, 1, 6}, {1, 1, 1});
    Rigidbody& rig = body(cube, true);
    steps(1);
    door.transform().setPosition({0, 1, 5}); // no step between the move and the ray
    hit = forward();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &door);
    // The door has to leave the ray first, since at z = 5 it would hide the cube at z = 6.
    door.transform().setPosition({3, 1, 5});
    cube.transform().setPosition({0, 1, 6});
    hit = forward();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &cube);
    EXPECT_EQ(hit->rigidbody, &rig);
}

TEST_F(Rays, TellWhichColliderOfABodyWasHit) {
    auto& cart = box("cart", {0, 1, 5}, {1, 1, 1});
    Rigidbody& rig = body(cart, true);
    // The handle has no body of its own, so a hit on it reports the cart's. Its local offset puts
    // it at (2, 1, 5), with the near side at 5 - 0.25 = 4.75.
    auto& handle = object("handle", {0, 0, 0}, &cart.gameObject()).add<SphereCollider>();
    handle.radius = 0.25f;
    handle.transform().setLocalPosition({2, 0, 0});
    auto onCart = world().raycast({0, 1, 0}, {0, 0, 1}, 20);
    auto onHandle = world().raycast({2, 1, 0}, {0, 0, 1}, 20);
    ASSERT_TRUE(onCart && onHandle);
    EXPECT_EQ(onCart->collider, &cart);
    EXPECT_EQ(onHandle->collider, &handle);
    EXPECT_EQ(onHandle->rigidbody, &rig);
    EXPECT_EQ(onHandle->object, &handle.gameObject());
    EXPECT_NEAR(onHandle->distance, 4.75f, 1e-3f);
}

TEST_F(Rays, AColliderHoldingTheOriginIsNotHit) {
    // An enemy casting from inside its own collider sees past it.
    auto& enemy = object("enemy", {0, 1, 0}).add<CapsuleCollider>();
    (void)enemy;
    auto hit = forward();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall);
}

} // namespace
} // namespace hf::test
