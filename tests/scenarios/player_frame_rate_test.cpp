// The player plays the same at 60 and at 300 frames a second: falls accelerate under gravity,
// sitting settles onto the ground at once, and walking while looking up never leaves the ground.
// Sitting down and standing up ease the body's height as far in the same game time at any rate.
#include "scenarios/frame_rates.h"
#include "scenarios/player_range.h"

#include <cmath>
#include <string>

namespace hf::testing {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kStandingY = 1.52f; // half the standing capsule and its skin above the ground
constexpr float kSkin = 0.02f;

class PlayerAtFrameRate : public ::testing::TestWithParam<int> {
protected:
    // A range run at this test's frame rate, its player standing after half a second.
    PlayerRange& range() {
        if (!range_) {
            range_.emplace();
            range_->setFrameTime(1.0 / GetParam());
            range_->playSeconds(0.5);
        }
        return *range_;
    }
    std::string wait(double seconds) {
        return "wait " + std::to_string(range().framesIn(seconds)) + "\n";
    }

private:
    std::optional<PlayerRange> range_;
};

// Set down five metres above the ground, the body falls as a stone does, half g t squared, and
// lands after sqrt(2 × 5 / g) s. Each frame adds its gravity before it moves, so a frame of dt
// falls dt / t further than that: under 3% from 0.6 s on at 60 frames a second.
TEST_P(PlayerAtFrameRate, AFallAcceleratesUnderGravity) {
    PlayerRange& r = range();
    const glm::vec3 start = dumpedPosition(r.dump(), "player");
    r.object("player").transform().setPosition({start.x, kStandingY + 5.0f, start.z});

    double elapsed = 0.0;
    for (const double t : {0.6, 0.8, 0.95}) {
        r.playSeconds(t - elapsed);
        elapsed = t;
        const float fallen = kStandingY + 5.0f - r.position().y;
        const float stone = 0.5f * kGravity * float(t * t);
        EXPECT_NEAR(fallen, stone, 0.03f * stone) << "after " << t << " s";
    }
    long long frames = r.framesIn(elapsed);
    while (r.position().y > kStandingY + 0.01f && frames < r.framesIn(3.0)) {
        r.frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames * r.frameTime(), std::sqrt(2 * 5.0 / kGravity), 0.03);
    EXPECT_FLOAT_EQ(r.controllerField("_fallSpeed"), 0.0f);
    r.playSeconds(1.0); // and stands still where it landed
    EXPECT_NEAR(r.position().y, kStandingY, 0.01f);
}

// The capsule shrinks about its middle; the body must follow it down, not hang in the air.
TEST_P(PlayerAtFrameRate, SittingSettlesOntoTheGroundAtOnce) {
    PlayerRange& r = range();
    r.play("press c\n" + wait(1.0));
    const float gap = r.position().y - r.height() / 2 - kSkin;
    EXPECT_LT(std::abs(gap), 0.02f);
    r.playSeconds(1.0);
    EXPECT_NEAR(r.height(), 1.5f, 0.01f);
    EXPECT_NEAR(r.position().y, 0.75f + kSkin, 0.01f);
}

// Resting on the ground is what it always was: the small press of one frame's gravity.
TEST_P(PlayerAtFrameRate, StandingStillStaysPut) {
    PlayerRange& r = range();
    const glm::vec3 before = r.position();
    r.playSeconds(2.0);
    EXPECT_NEAR(glm::distance(r.position(), before), 0.0f, 1e-4f);
    EXPECT_NEAR(r.position().y, kStandingY, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Rates,
                         PlayerAtFrameRate,
                         ::testing::Values(60, 300),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

struct LookUpWalk {
    const char* name;
    const char* input;
    float speeds; // the keyboard and the joystick add up
};
void PrintTo(const LookUpWalk& c, std::ostream* os) { *os << c.name; }

class LookingUpWhileWalking : public ::testing::TestWithParam<std::tuple<int, LookUpWalk>> {};

// Pitched fully up (80 degrees), the walk keeps its level part, cos(80) of the speed, and the body
// stays on the ground.
TEST_P(LookingUpWhileWalking, NeverLiftsTheBodyOffTheGround) {
    const auto& [rate, walk] = GetParam();
    PlayerRange range;
    range.setFrameTime(1.0 / rate);
    range.playSeconds(0.5);
    const std::string second = "wait " + std::to_string(range.framesIn(1.0)) + "\n";
    range.play("drag 0 100000\nwait 1\n" + std::string(walk.input) + "\n" + second);
    ASSERT_NEAR(dumpedEuler(range.dump(), "player").x, 280.0f, 1e-3);
    const glm::vec3 before = range.position();
    range.playSeconds(2.0);
    const glm::vec3 moved = range.position() - before;
    EXPECT_NEAR(range.position().y, kStandingY, 0.01f);
    const float expected = walk.speeds * 3.7f * std::cos(glm::radians(80.0f)) * 2.0f;
    EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), expected, 0.02f * expected);
    EXPECT_NEAR(moved.z / glm::length(glm::vec2(moved.x, moved.z)), 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Rates,
    LookingUpWhileWalking,
    ::testing::Combine(::testing::Values(60, 300),
                       ::testing::Values(LookUpWalk{"joystick", "joystick 0 1", 1},
                                         LookUpWalk{"keyboard", "axis Vertical 1", 1},
                                         LookUpWalk{"both", "joystick 0 1\naxis Vertical 1", 2})),
    [](const auto& info) {
        return std::string(std::get<1>(info.param).name) + "At" +
               std::to_string(std::get<0>(info.param)) + "fps";
    });

struct HeightEase {
    const char* name;
    const char* before; // what the player does first, at 60 frames a second
    float target;
};

// How far the body's height is from `target` half a second after the frame of the key "c".
float heightGapHalfASecondAfterC(const HeightEase& ease, const Rate& rate) {
    PlayerRange range;
    range.play(std::string(ease.before) + "\nwait 30");
    range.setFrameTime(1.0 / rate.framesASecond);
    range.play("press c\nwait 1"); // the key comes before that frame's ease
    playFor(range, rate, 0.5 - 1.0 / rate.framesASecond);
    return std::abs(range.height() - ease.target);
}

// It once closed dt x 3 (sitting) or dt x 5 (standing) of the gap each frame, which is slower at
// high rates and all of it in a stall.
TEST(HeightAtFrameRate, SittingAndStandingEaseAsFarAtAnyFrameRate) {
    for (const HeightEase& ease : {HeightEase{"sitting down", "wait 1", 1.5f},
                                   HeightEase{"standing up", "press c\nwait 180", 3.0f}}) {
        const float at60 = heightGapHalfASecondAfterC(ease, kAt60);
        EXPECT_GT(at60, 0.005f) << ease.name; // still on its way
        for (const Rate& rate : kRates)
            EXPECT_NEAR(heightGapHalfASecondAfterC(ease, rate), at60, 0.01f * at60)
                << ease.name << " at " << rate.name;
    }
}

// The yaw a drag of 720 pixels leaves, given in one frame or spread over the frames of half a
// second at the rate. It once turned by pixels x sensitivity x frame time, so the faster the
// display, the less the same sweep of the mouse turned.
float yawAfterDrag(const Rate& rate, bool spread) {
    PlayerRange range;
    range.play("wait 30");
    range.setFrameTime(1.0 / rate.framesASecond);
    if (spread) {
        const int frames = range.framesIn(0.5);
        const std::string step = "drag " + std::to_string(720.0 / frames) + " 0\nwait 1\n";
        std::string input;
        for (int i = 0; i < frames; ++i) input += step;
        range.play(input);
    } else {
        range.play("drag 720 0\nwait 1");
    }
    return dumpedField(range.dump(), "player", "FPScontroller", "_angle")[1].get<float>();
}

TEST(LookAtFrameRate, TheSameDragTurnsAsFarAtAnyFrameRate) {
    for (bool spread : {false, true}) {
        const float at60 = yawAfterDrag(kAt60, spread);
        for (const Rate& rate : kRates) {
            if (rate.stallAfter > 0) continue; // the drag's frames are the rate's own
            EXPECT_NEAR(yawAfterDrag(rate, spread), at60, 1e-2f)
                << rate.name << (spread ? ", spread over half a second" : ", in one frame");
        }
    }
}

} // namespace
} // namespace hf::testing
