// A whole walk over the player range, as a player plays it: across the ground, up the step, into
// the wall and back, sitting and standing, then running until the bar is empty. Run twice, the
// same input gives the same game to the last digit of the dump.
#include "scenarios/player_range.h"

namespace hf::testing {
namespace {

// The range's features along its +Z, which the player faces from the first frame.
constexpr float kStepTop = 0.3f;
constexpr float kWallFace = 15.5f;
constexpr float kRadius = 0.4f;

const char* const kWalk = "wait 30\n"
                          "joystick 0 1\nwait 300\n"  // across, up the step, into the wall
                          "joystick 0 -1\nwait 180\n" // back down the step
                          "joystick off\npress c\nwait 120\npress c\nwait 120\n"
                          "hold left shift\njoystick 0 1\nwait 660\n";

TEST(PlayerWalk, AcrossTheRangeUpTheStepIntoTheWallAndBack) {
    PlayerRange range;
    range.frames(30);
    const glm::vec3 start = range.position();

    range.play("joystick 0 1\nwait 90");
    EXPECT_NEAR(range.position().z - start.z, 3.7f * 1.5f, 0.01f); // 3.7 units a second
    EXPECT_NEAR(range.position().y, start.y, 0.01f);
    range.frames(54); // 2.4 s in: z 8.9, on top of the step
    EXPECT_NEAR(range.position().y, start.y + kStepTop, 0.03f);
    range.frames(156); // long enough to reach the wall: it stops there and does not go through
    EXPECT_NEAR(range.position().z, kWallFace - kRadius, 0.05f);
    EXPECT_LT(range.position().z, kWallFace - kRadius + 0.001f);
    EXPECT_NEAR(range.position().x, start.x, 0.01f);

    range.play("joystick 0 -1\nwait 180");
    EXPECT_NEAR(range.position().z, kWallFace - kRadius - 3.7f * 3.0f, 0.06f);
    EXPECT_NEAR(range.position().y, start.y, 0.03f); // down from the step again
}

TEST(PlayerWalk, SitStandThenRunIntoTheWallUntilTheBarIsEmpty) {
    PlayerRange range;
    range.play(kWalk, 30 + 300 + 180 + 240);
    EXPECT_NEAR(range.height(), 3.0f, 1e-3);
    EXPECT_FALSE(range.controllerFlag("Sit"));

    range.play("hold left shift\njoystick 0 1\nwait 300");
    EXPECT_TRUE(range.controllerFlag("startRun"));
    EXPECT_FLOAT_EQ(range.controllerField("speedMovie"), 7.0f);
    EXPECT_NEAR(range.stamina(), 0.5f, 0.02f);
    range.frames(310);
    EXPECT_FALSE(range.controllerFlag("startRun"));
    EXPECT_LT(range.stamina(), 0.01f); // empty a few frames ago, refilling slowly
    EXPECT_FLOAT_EQ(range.controllerField("speedMovie"), 3.7f);
    EXPECT_NEAR(range.position().z, kWallFace - kRadius, 0.05f);
}

struct GroundCase {
    const char* name;
    const char* input;
    float minRise, maxRise;   // how far the body climbs in 3 s
    float minAlong, maxAlong; // and how far it gets along its way
};

void PrintTo(const GroundCase& c, std::ostream* os) { *os << c.name; }

class PlayerOnGround : public ::testing::TestWithParam<GroundCase> {};

TEST_P(PlayerOnGround, ClimbsWhatItMayAndStopsAtTheRest) {
    const GroundCase& c = GetParam();
    PlayerRange range;
    range.frames(30);
    const glm::vec3 start = range.position();
    range.play(std::string(c.input) + "\nwait 180");
    const glm::vec3 moved = range.position() - start;
    const float along =
        std::abs(moved.x) > std::abs(moved.z) ? std::abs(moved.x) : std::abs(moved.z);
    EXPECT_GE(moved.y, c.minRise);
    EXPECT_LE(moved.y, c.maxRise);
    EXPECT_GE(along, c.minAlong);
    EXPECT_LE(along, c.maxAlong);
}

// The ledge (0.5) is above the step offset (0.4); the slopes rise at 20 and 60 degrees against a
// slope limit of 45.
INSTANTIATE_TEST_SUITE_P(
    Range,
    PlayerOnGround,
    ::testing::Values(GroundCase{"ledgeTooHigh", "joystick 0 -1", -0.01f, 0.01f, 11.0f, 11.11f},
                      GroundCase{"gentleSlope", "joystick 1 0", 0.8f, 1.4f, 9.0f, 11.2f},
                      GroundCase{"steepSlope", "joystick -1 0", -0.01f, 0.35f, 7.0f, 8.6f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerWalk, SameInputSameGame) {
    auto run = [] {
        PlayerRange range;
        range.play(std::string(kWalk) + "drag 300 -40\njoystick 0.7 0.3\nwait 120");
        return range.dump();
    };
    EXPECT_EQ(run(), run());
}

} // namespace
} // namespace hf::testing
