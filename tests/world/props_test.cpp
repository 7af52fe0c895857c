#include "props_range.h"

#include "platform/physics/physics_world.h"
#include "player/crimmer_script.h"
#include "player/fps_controller.h"

#include <gtest/gtest.h>

namespace hf::testing {
namespace {

constexpr double kStep = 1.0 / 60;

struct BoxDamageTest : ::testing::Test {
    PropsRange range;
    AudioSource* audio = nullptr;

    void SetUp() override {
        range.frames(30);
        audio = range.object("box").get<AudioSource>();
    }
    // Runs frames until the box's strength changes; the frames it took, or -1.
    int framesUntilKnock(int limit) {
        const int before = range.boxStrength();
        for (int f = 1; f <= limit; ++f) {
            range.frames(1);
            if (range.boxStrength() != before) return f;
        }
        return -1;
    }
};

TEST_F(BoxDamageTest, EachLandingKnocksAndTheTwentiethBreaksTheBox) {
    // Coming to rest on the ground at the start was the first knock.
    ASSERT_EQ(range.boxStrength(), 95);
    int knocks = 1;
    while (range.boxStrength() > 5) {
        range.dropBox(0.6f);
        ASSERT_GT(framesUntilKnock(90), 0) << "knock " << knocks + 1;
        ++knocks;
        EXPECT_EQ(range.boxStrength(), 100 - 5 * knocks);
        EXPECT_EQ(audio->oneShotCount(), 1u) << "the knock sound, knock " << knocks;
        range.frames(60); // settles; the knock sound has ended
        ASSERT_EQ(audio->oneShotCount(), 0u);
    }
    ASSERT_EQ(knocks, 19);

    range.dropBox(0.6f);
    ASSERT_GT(framesUntilKnock(90), 0);
    EXPECT_EQ(range.boxStrength(), 0);
    EXPECT_EQ(audio->oneShotCount(), 2u) << "the knock and the breaking sound";
    const Vec3 gone = range.transformOf("box").position();
    EXPECT_NEAR(gone.x, 0.0f, 1e-3f);
    EXPECT_NEAR(gone.z, 0.0f, 1e-3f);
    EXPECT_NEAR(gone.y, -10.0f, 0.1f);

    // Out of sight it lands on the pit floor: the checks and the sounds repeat.
    const int landed = framesUntilKnock(60);
    ASSERT_GT(landed, 0);
    EXPECT_EQ(range.boxStrength(), -5);
    EXPECT_GE(audio->oneShotCount(), 2u);
    range.frames(30);
    auto* physics = range.engine().scene()->system<PhysicsWorld>();
    auto hit = physics->raycast(Vec3(0, -9, 0), Vec3(0, -1, 0), 5);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->id(), "box");

    // Two seconds after the break the box leaves the scene, and the physics forgets it.
    Ref<GameObject> box = &range.object("box");
    range.frames(115 - landed - 30);
    EXPECT_TRUE(box);
    range.frames(6);
    EXPECT_FALSE(box);
    EXPECT_FALSE(range.present("box"));
    range.frames(30);
    hit = physics->raycast(Vec3(0, -9, 0), Vec3(0, -1, 0), 5);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->id(), "pit");
}

TEST_F(BoxDamageTest, AKnockThatLeavesItFallingDownEveryAxisDoesNotCount) {
    // Flung down and towards -x, -z through the light pebble, it keeps that velocity.
    range.dropBox(0, Vec3(-11.7f, 3.7f, -5.7f));
    range.object("box").get<Rigidbody>()->setVelocity(Vec3(-3, -6, -3));
    Rigidbody& pebble = *range.object("pebble").get<Rigidbody>();
    int f = 0;
    while (glm::length(pebble.velocity()) < 0.5f && f < 30) {
        range.frames(1);
        ++f;
    }
    ASSERT_LT(f, 30) << "the box never met the pebble";
    EXPECT_GT(range.transformOf("box").position().y, 0.5f) << "still in the air";
    EXPECT_EQ(range.boxStrength(), 95);
    EXPECT_EQ(audio->oneShotCount(), 0u);
    // Its landing on the ground stops its fall and counts.
    ASSERT_GT(framesUntilKnock(60), 0);
    EXPECT_EQ(range.boxStrength(), 90);
}

TEST_F(BoxDamageTest, PauseHaltsTheKnocksAndTheRemoval) {
    range.engine().time().timeScale = 0;
    range.dropBox(0.6f);
    EXPECT_EQ(framesUntilKnock(120), -1);
    range.engine().time().timeScale = 1;
    EXPECT_GT(framesUntilKnock(90), 0);
}

TEST(Moshki, SpinsAboutItsOwnVerticalAxisInGameTime) {
    PropsRange range;
    range.frames(5);
    Transform& midges = range.transformOf("midges");
    const Quat before = midges.rotation();
    range.frames(36); // 0.6 s at 100 degrees per second
    const Quat expected = before * angleAxis(60, Vec3(0, 1, 0));
    EXPECT_NEAR(std::abs(glm::dot(midges.rotation(), expected)), 1.0f, 1e-5f);
    EXPECT_NEAR(midges.position().y, 2.0f, 1e-6f);
    range.engine().time().timeScale = 0;
    const Quat paused = midges.rotation();
    range.frames(30);
    EXPECT_EQ(midges.rotation(), paused);
}

struct ScareTest : ::testing::Test {
    PropsRange range;
    Transform* body = nullptr;
    crimmer_script* scare = nullptr;

    void SetUp() override {
        range.frames(30);
        body = &range.transformOf("player");
        scare = &range.script<crimmer_script>("player");
    }
    Vec3 towardsClown() {
        return glm::normalize(range.transformOf("clown").position() - body->position());
    }
};

TEST_F(ScareTest, OffUntilTheSirenWritesScreamer) {
    const Quat start = body->rotation();
    range.frames(60);
    EXPECT_EQ(body->rotation(), start);
    EXPECT_TRUE(range.script<FPScontroller>("player").enabled());
}

TEST_F(ScareTest, TurnsTheViewWithPitchTowardsTheClownAndStopsThePlayer) {
    scare->screamer = true;
    // One frame turns by speed x frame time along the way.
    const Quat start = body->rotation();
    const Quat look = lookRotation(towardsClown());
    range.frames(1);
    EXPECT_NEAR(std::abs(glm::dot(body->rotation(), nlerp(start, look, 10 * float(kStep)))), 1.0f,
                1e-5f);
    EXPECT_FALSE(range.script<FPScontroller>("player").enabled());

    range.frames(60);
    EXPECT_GT(glm::dot(body->forward(), towardsClown()), 0.9999f);
    EXPECT_GT(body->forward().y, 0.3f) << "tilted up towards the clown";

    // The player can no longer walk or look.
    const Vec3 at = body->position();
    range.play("joystick 0 1\nwait 30\njoystick off\ndrag 200 0\nwait 2");
    EXPECT_LT(glm::length(body->position() - at), 1e-3f);
    EXPECT_GT(glm::dot(body->forward(), towardsClown()), 0.9999f);

    // It follows the clown as it moves, down as well as up.
    range.transformOf("clown").setPosition(Vec3(-8, -2, 4));
    range.frames(60);
    EXPECT_GT(glm::dot(body->forward(), towardsClown()), 0.9999f);
    EXPECT_LT(body->forward().y, -0.2f);
}

TEST_F(ScareTest, PauseHoldsTheTurnButNotTheController) {
    scare->screamer = true;
    range.frames(2);
    range.engine().time().timeScale = 0;
    const Quat held = body->rotation();
    range.frames(30);
    EXPECT_EQ(body->rotation(), held);
    EXPECT_FALSE(range.script<FPScontroller>("player").enabled());
}

} // namespace
} // namespace hf::testing
