// The first-person controller driven through the input file on the player range.
#include "scenarios/player_range.h"

#include "platform/audio/audio_library.h"
#include "platform/audio/audio_source.h"

#include <cmath>

namespace hf::testing {
namespace {

TEST(PlayerController, FirstFrameTurnsTheBodyToYaw131WithoutPitch) {
    PlayerRange range; // the scene gives the player another heading
    range.frames(1);
    glm::vec3 euler = dumpedEuler(range.dump(), "player");
    EXPECT_NEAR(euler.x, 0.0f, 1e-3);
    EXPECT_NEAR(euler.y, kStartYaw, 1e-3);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3);
}

struct MoveCase {
    const char* name;
    const char* input;
    glm::vec3 direction; // in the range's frame
    float speed;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class PlayerMoves : public ::testing::TestWithParam<MoveCase> {};

// Keyboard axes reach full deflection after 1/3 s; measure half a second after that.
TEST_P(PlayerMoves, SpeedAndDirectionOnFlatGround) {
    const MoveCase& c = GetParam();
    PlayerRange range;
    range.play(std::string(c.input) + "\nwait 30");
    glm::vec3 before = range.position();
    range.frames(30);
    glm::vec3 moved = range.position() - before;
    EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), c.speed * 0.5f, 1e-3);
    EXPECT_NEAR(moved.y, 0.0f, 1e-4);
    glm::vec3 d = glm::normalize(glm::vec3(moved.x, 0, moved.z));
    EXPECT_NEAR(glm::dot(d, glm::normalize(c.direction)), 1.0f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs,
    PlayerMoves,
    ::testing::Values(MoveCase{"joystick", "joystick 0 -1", {0, 0, -1}, 3.7f},
                      MoveCase{"keyboard", "axis Vertical -1", {0, 0, -1}, 3.7f},
                      MoveCase{"bothAddUp", "joystick 0 -1\naxis Vertical -1", {0, 0, -1}, 7.4f},
                      MoveCase{"keyboardDiagonal",
                               "axis Vertical -1\naxis Horizontal -1",
                               {-1, 0, -1},
                               3.7f * std::sqrt(2.0f)},
                      MoveCase{"joystickDiagonalIsClamped", "joystick -1 -1", {-1, 0, -1}, 3.7f},
                      MoveCase{"joystickSideways", "joystick 0.5 0", {1, 0, 0}, 1.85f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerController, DragTurnsYawFreelyAndClampsPitch) {
    PlayerRange range;
    // 5 degrees per pixel-second at 60 frames per second: 12 pixels a degree.
    range.play("drag 720 0\nwait 1");
    EXPECT_NEAR(dumpedEuler(range.dump(), "player").y, kStartYaw + 60.0f, 1e-3);
    range.play("drag 0 120\nwait 1"); // dragging up looks up
    EXPECT_NEAR(dumpedEuler(range.dump(), "player").x, 350.0f, 1e-3);
    range.play("drag 0 100000\nwait 1");
    EXPECT_NEAR(dumpedEuler(range.dump(), "player").x, 280.0f, 1e-3);
    range.play("drag 0 -100000\nwait 1");
    EXPECT_NEAR(dumpedEuler(range.dump(), "player").x, 80.0f, 1e-3);
    range.play("drag 4320 0\nwait 1"); // a whole turn more: the yaw is never wrapped
    EXPECT_NEAR(dumpedField(range.dump(), "player", "FPScontroller", "_angle")[1].get<float>(),
                kStartYaw + 420.0f, 1e-3);
    EXPECT_NEAR(dumpedEuler(range.dump(), "player").z, 0.0f, 1e-3);
}

TEST(PlayerController, LookingDownWalksIntoTheGroundAndStops) {
    PlayerRange range;
    range.play("drag 0 -100000\nwait 1\njoystick 0 1\nwait 30");
    glm::vec3 before = range.position();
    range.frames(30);
    glm::vec3 moved = range.position() - before;
    // Pitched 80 degrees down, only cos(80) of the speed goes along the ground.
    EXPECT_NEAR(moved.z, 3.7f * 0.5f * std::cos(glm::radians(80.0f)), 0.02f);
    EXPECT_GT(range.position().y, 1.4f); // still standing on the ground, not in it
}

// Off the ground the fall gathers speed: each frame drops one frame's worth of gravity more than
// the one before (it used to drop groundGravity × dt × dt every frame, a slow constant sinking).
TEST(PlayerController, AFallGathersSpeedFrameByFrame) {
    PlayerRange range;
    range.frames(30);
    Transform& body = range.object("player").transform();
    body.setPosition(body.position() + Vec3(0, 2.0f, 0));
    float previous = range.position().y;
    for (int i = 1; i <= 10; ++i) {
        range.frames(1);
        const float y = range.position().y;
        EXPECT_NEAR(previous - y, i * 9.81f * kFrame * kFrame, 2e-5) << "frame " << i;
        previous = y;
    }
}

TEST(PlayerStamina, RunDrainsInTenSecondsAndRefillsToExactlyOneBeforeTheNextRun) {
    PlayerRange range;
    range.play("hold left shift\nwait 2");
    ASSERT_TRUE(range.controllerFlag("startRun"));
    range.frames(1);
    EXPECT_FLOAT_EQ(range.controllerField("speedMovie"), 7.0f);

    int runFrames = 0;
    while (range.controllerFlag("startRun") && runFrames < 1000) {
        range.frames(1);
        ++runFrames;
    }
    EXPECT_NEAR(runFrames, 600, 3); // 0.1 of the bar per second
    EXPECT_FLOAT_EQ(range.stamina(), 0.0f);
    range.frames(1); // the run ends after that frame's speed was set
    EXPECT_FLOAT_EQ(range.controllerField("speedMovie"), 3.7f);

    // Still holding shift: no run until the bar is exactly full again, 0.99 is not enough.
    int refillFrames = 0;
    while (!range.controllerFlag("startRun") && refillFrames < 1200) {
        float before = range.stamina();
        range.frames(1);
        ++refillFrames;
        if (range.controllerFlag("startRun")) {
            EXPECT_FLOAT_EQ(before, 1.0f);
        }
    }
    EXPECT_NEAR(refillFrames, 857, 3); // 1 / 0.07 s
}

TEST(PlayerStamina, RunButtonStartsARunOnlyOnAFullBar) {
    PlayerRange range;
    range.play("tap runButton\nwait 2");
    EXPECT_TRUE(range.controllerFlag("startRun"));
    range.play("wait 30\ntap runButton\nwait 2"); // mid-run: nothing changes
    EXPECT_TRUE(range.controllerFlag("startRun"));
}

TEST(PlayerStamina, SittingWhileRunningWalksSlowlyAndKeepsDraining) {
    PlayerRange range;
    range.play("hold left shift\nwait 30\nrelease left shift\npress c\nwait 60");
    EXPECT_TRUE(range.controllerFlag("startRun"));
    EXPECT_FLOAT_EQ(range.controllerField("speedMovie"), 1.5f);
    EXPECT_NEAR(range.stamina(), 1.0f - 0.1f * 89 / 60, 0.01f);
    // And a sitting player cannot start a new run.
    PlayerRange other;
    other.play("press c\nwait 5\nhold left shift\nwait 5");
    EXPECT_FALSE(other.controllerFlag("startRun"));
}

} // namespace
} // namespace hf::testing
