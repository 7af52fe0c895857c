// Rigid bodies: gravity, the kinematic switch, impulses, collision enter with the velocity the
// solver left, ignored pairs, and bodies resting on a coarse mesh ground.
#include "physics_fixture.h"

namespace hf::test {
namespace {

using Log = std::vector<std::string>;

// Drives bodies through fixed steps of 0.02 s and compares their pose, velocity, sleep state and
// logged hits with values worked out by hand. Changes made through a transform or a Rigidbody
// setter are followed by steps that let the world act on them, and some cases also read the state
// before that step. Recorders are attached before stepping, so their logs cover the first contact.
class Bodies : public PhysicsFixture {};

TEST_F(Bodies, KinematicFollowsItsTransformAndDynamicFalls) {
    auto& carrier = object("carrier", {0, 5, 0});
    auto& cube = box("cube", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    cube.transform().setParent(&carrier.transform(), false);
    Rigidbody& rig = body(cube, true);
    steps(10);
    EXPECT_EQ(position(cube), Vec3(0, 5, 0)); // gravity does not move it
    carrier.transform().setPosition({2, 6, 0});
    steps(1);
    EXPECT_EQ(position(cube), Vec3(2, 6, 0)); // it rides along with its parent
    // The carrier's jump of 2 units within one step reads as 2 / 0.02 = 100 units a second.
    EXPECT_NEAR(rig.velocity().x, 2.0f / 0.02f, 1e-2f);

    // Unparenting keeps the world pose, so the fall below starts from (2, 6, 0).
    cube.transform().setParent(nullptr);
    rig.setKinematic(false);
    EXPECT_EQ(rig.velocity(), Vec3(0.0f)); // starts at rest, whatever it moved at before
    steps(25);                             // half a second of free fall
    // The formula gives a drop of 1.226. Stepping velocity before position gives 9.81 * 0.0004 *
    // 325 = 1.275, which is 0.049 more, so the tolerance has to allow for the step size.
    EXPECT_NEAR(position(cube).y, 6.0f - 0.5f * 9.81f * 0.25f, 0.05f);
    EXPECT_NEAR(position(cube).x, 2.0f, 1e-4f);

    const Vec3 held = position(cube);
    rig.setKinematic(true); // keeps its pose
    steps(5);
    EXPECT_EQ(position(cube), held);
}

TEST_F(Bodies, AKinematicBodyPushesRestingBodiesAside) {
    floor();
    auto& crate = box("crate", {0, 0.5f, 0}, {1, 1, 1});
    body(crate);
    auto& pusher = box("pusher", {-3, 0.5f, 0}, {1, 1, 2});
    body(pusher, true);
    steps(150);
    ASSERT_TRUE(crate.attachedRigidbody()->isSleeping());
    // The faces start 2 units apart, so the first 50 steps close the gap and the other 50 push.
    // The pusher ends at x = 1, where a crate touching it would be centred at x = 2.
    for (int i = 0; i < 100; ++i) { // 2 units a second for 2 s
        pusher.transform().setPosition({-3 + 0.04f * float(i + 1), 0.5f, 0});
        steps(1);
    }
    EXPECT_GT(position(crate).x, 1.0f - 0.6f + 1.0f); // ahead of the pusher's face
}

struct ImpulseCase {
    float mass;
    Vec3 impulse;
};

class Impulses : public PhysicsFixture, public ::testing::WithParamInterface<ImpulseCase> {};

// Gravity is off, so the impulse is the only source of velocity. With mass 2 and impulse 4 along
// z, the next step leaves 2 units a second.
TEST_P(Impulses, ChangeTheVelocityByImpulseOverMassAtTheNextStep) {
    const ImpulseCase& c = GetParam();
    auto& cube = box("cube", {0, 3, 0}, {1, 1, 1});
    Rigidbody& rig = body(cube);
    rig.setMass(c.mass);
    rig.setUseGravity(false);
    steps(1);
    rig.addImpulse(c.impulse);
    EXPECT_EQ(rig.velocity(), Vec3(0.0f)); // not before the step
    steps(1);
    const Vec3 expected = c.impulse / c.mass;
    EXPECT_NEAR(rig.velocity().x, expected.x, 1e-4f);
    EXPECT_NEAR(rig.velocity().y, expected.y, 1e-4f);
    EXPECT_NEAR(rig.velocity().z, expected.z, 1e-4f);
    // The step that applies the impulse also moves the body with the new velocity: 0.02 * 2 = 0.04
    // for mass 2.
    EXPECT_NEAR(position(cube).z, 0.02f * expected.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Masses,
                         Impulses,
                         ::testing::Values(ImpulseCase{1.0f, {0, 0, 0.8f}},
                                           ImpulseCase{2.0f, {0, 0, 4.0f}},
                                           ImpulseCase{0.25f, {1, 0.5f, -2.0f}}));

// The impulse must not wait in a queue until the body turns dynamic. With gravity off, any
// velocity after the switch could only come from it.
TEST_F(Bodies, AnImpulseOnAKinematicBodyIsDropped) {
    auto& cube = box("cube", {0, 3, 0}, {1, 1, 1});
    Rigidbody& rig = body(cube, true);
    rig.addImpulse({0, 0, 5});
    steps(1);
    rig.setKinematic(false);
    rig.setUseGravity(false);
    steps(2);
    EXPECT_EQ(rig.velocity(), Vec3(0.0f));
}

TEST_F(Bodies, CollisionEnterOnceToBothSidesWithTheSolverVelocity) {
    auto& ground = floor("ground");
    auto& cube = box("cube", {0, 3, 0}, {1, 1, 1});
    body(cube);
    Recorder& cubeLog = recorder(cube);
    Recorder& groundLog = recorder(ground);
    steps(150); // falls, lands, rests
    EXPECT_EQ(cubeLog.log, (Log{"hit ground"}));
    EXPECT_EQ(groundLog.log, (Log{"hit cube"}));
    // Falling at about 6 units a second when it met the ground; the contact stopped it.
    EXPECT_LT(cubeLog.relativeVelocityOnHit.y, -5.0f);
    // The callback runs after the solver, so the body's own velocity is already near zero, while
    // relativeVelocity() still holds the speed of approach.
    EXPECT_GT(cubeLog.velocityOnHit.y, -1.0f);
    EXPECT_NEAR(position(cube).y, 0.5f, 0.02f);
    EXPECT_TRUE(cube.attachedRigidbody()->isSleeping());
}

TEST_F(Bodies, IgnoredPairsPassThroughEachOther) {
    auto& ground = floor("ground");
    auto& cube = box("cube", {0, 1, 0}, {1, 1, 1});
    body(cube);
    Recorder& cubeLog = recorder(cube);
    world().ignoreCollision(cube, ground);
    steps(50);
    // 50 steps are one second of fall, about 5 units, which takes the cube from y = 1 to about -4.
    EXPECT_LT(position(cube).y, -3.0f);
    EXPECT_TRUE(cubeLog.log.empty());
    // The pair is asked for in the opposite order to the one it was set in, so the order must not
    // matter.
    EXPECT_TRUE(world().isIgnoringCollision(ground, cube));
}

TEST_F(Bodies, RestOnACoarseMeshGroundAndSleep) {
    auto& ground = object("ground", {0, 0, 0}).add<MeshCollider>();
    ground.setGrid({40, 40}, 4);
    std::vector<Rigidbody*> rigs;
    for (int i = 0; i < 5; ++i) {
        auto& cube =
            box("cube" + std::to_string(i), {float(i) * 3 - 6, 1 + float(i), 1.3f}, {1, 1, 1});
        rigs.push_back(&body(cube));
    }
    // The highest cube starts at y = 5 and lands after about one second, which leaves three of the
    // four seconds to settle and fall asleep.
    steps(200);
    for (Rigidbody* rig : rigs) {
        EXPECT_NEAR(position(*rig).y, 0.5f, 0.02f) << rig->gameObject().id();
        EXPECT_TRUE(rig->isSleeping()) << rig->gameObject().id();
    }
}

TEST_F(Bodies, ADeactivatedBodyLeavesAndComesBackAtRestWhereItsTransformIs) {
    floor();
    auto& cube = box("cube", {0, 5, 0}, {1, 1, 1});
    Rigidbody& rig = body(cube);
    steps(20);
    // After 0.4 s the speed is about 3.9, so the zero read while inactive shows that the fall was
    // discarded.
    ASSERT_LT(rig.velocity().y, -3.0f);
    cube.gameObject().setActive(false);
    steps(5);
    EXPECT_EQ(rig.velocity(), Vec3(0.0f));
    cube.transform().setPosition({3, 2, 0});
    cube.gameObject().setActive(true);
    steps(1);
    EXPECT_NEAR(position(cube).x, 3.0f, 1e-4f);
    EXPECT_NEAR(rig.velocity().y, -9.81f * 0.02f, 1e-3f); // one step of fall from rest
}

TEST_F(Bodies, AScriptMovingADynamicBodyTeleportsIt) {
    floor();
    auto& cube = box("cube", {0, 0.5f, 0}, {1, 1, 1});
    body(cube);
    steps(5);
    // The new position has to win over the pose the simulation holds; otherwise the following
    // steps would write the cube back to the origin.
    cube.transform().setPosition({5, 0.5f, 5});
    steps(5);
    EXPECT_NEAR(position(cube).x, 5.0f, 1e-3f);
    EXPECT_NEAR(position(cube).z, 5.0f, 1e-3f);
}

} // namespace
} // namespace hf::test
