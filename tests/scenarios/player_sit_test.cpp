// Sitting and standing driven through the input file on the player range.
#include "scenarios/player_range.h"

#include "player/fps_controller.h"
#include "player/sit_script.h"

namespace hf::testing {
namespace {

// One frame of approaching `target` at `rate` from `from`.
float approached(float from, float target, float rate) {
    // Closes kFrame × rate of the remaining gap, so it holds only for frames of kFrame. Sitting
    // from 3.0 to 1.5 at rate 3 gives 3.0 - 1.5 × 3 / 60 = 2.925; standing from 1.5 to 3.0 at rate
    // 5 gives 1.625.
    return from + (target - from) * static_cast<float>(kFrame) * rate;
}

// sit and stand are lines of the input script; the test appends its own wait to each.
struct SitCase {
    const char* name;
    const char* sit;
    const char* stand;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const SitCase& c, std::ostream* os) { *os << c.name; }

class PlayerSits : public ::testing::TestWithParam<SitCase> {};

TEST_P(PlayerSits, HeightsSpeedsAndButtons) {
    const SitCase& c = GetParam();
    PlayerRange range;
    range.frames(10);
    // The first eased height below is computed from exactly 3.0, so the player must be at full
    // height before sitting.
    ASSERT_FLOAT_EQ(range.height(), 3.0f);

    range.play(std::string(c.sit) + "\nwait 1");
    EXPECT_TRUE(range.sitFlag("sitdown"));
    EXPECT_FALSE(range.sitFlag("sitPC")); // a frame late
    EXPECT_FLOAT_EQ(range.height(), approached(3.0f, 1.5f, 3.0f));
    EXPECT_TRUE(range.controllerFlag("Sit"));
    auto d = range.dump();
    EXPECT_FALSE(dumpedField(d, "sitButton", "Image", "enabled").get<bool>());
    EXPECT_TRUE(dumpedField(d, "standButton", "Image", "enabled").get<bool>());
    EXPECT_FLOAT_EQ(dumpedField(d, "player", "AudioSource", "volume").get<float>(), 0.2f);
    range.frames(1);
    EXPECT_TRUE(range.sitFlag("sitPC"));
    EXPECT_FLOAT_EQ(range.controllerField("speedMovie"), 1.5f);

    // At rate 3 each frame keeps 0.95 of the gap, so 240 frames leave less than 0.0001 of the
    // original 1.5.
    range.frames(240);
    EXPECT_NEAR(range.height(), 1.5f, 1e-3);
    // The joystick stays deflected across play calls, so the two frames here get the walk going
    // and the next 30 are all walked: 1.5 × 0.5 s = 0.75.
    range.play("joystick 0 -1\nwait 2");
    glm::vec3 before = range.position();
    range.play("wait 30\njoystick off");
    EXPECT_NEAR(glm::length(range.position() - before), 1.5f * 0.5f, 0.02f);

    range.play(std::string(c.stand) + "\nwait 1");
    EXPECT_TRUE(range.sitFlag("sitbool"));
    EXPECT_FALSE(range.sitFlag("sitdown"));
    EXPECT_FALSE(range.controllerFlag("Sit"));
    // Near rather than equal, because the sitting height only approaches 1.5.
    EXPECT_NEAR(range.height(), approached(1.5f, 3.0f, 5.0f), 1e-3);
    range.frames(1); // the controller may have run before the stand-up that frame
    EXPECT_FLOAT_EQ(range.controllerField("speedMovie"), 3.7f);
    EXPECT_FLOAT_EQ(dumpedField(range.dump(), "player", "AudioSource", "volume").get<float>(),
                    0.055f);
    range.frames(120);
    EXPECT_NEAR(range.height(), 3.0f, 1e-3);
    EXPECT_FALSE(range.sitFlag("sitPC"));
}

// The key is one toggle, so both its inputs are the same; the buttons are two separate objects.
INSTANTIATE_TEST_SUITE_P(Controls,
                         PlayerSits,
                         ::testing::Values(SitCase{"key", "press c", "press c"},
                                           SitCase{"buttons", "tap sitButton", "tap standButton"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerSit, KeyOnConsecutiveFramesRepeatsThenALaterPressSwitches) {
    PlayerRange range;
    // The second press comes one frame after the first, and it sits down again instead of standing
    // up.
    range.play("press c\nwait 1\npress c\nwait 1");
    EXPECT_TRUE(range.sitFlag("sitdown"));
    EXPECT_FALSE(range.sitFlag("sitbool"));
    range.play("hold c\nwait 30"); // holding is one more press, not many
    EXPECT_TRUE(range.sitFlag("sitbool"));
    EXPECT_FALSE(range.sitFlag("sitdown"));
    // The release ends the hold, so the next press counts as a new one.
    range.play("release c\nwait 2\npress c\nwait 1");
    EXPECT_TRUE(range.sitFlag("sitdown"));
}

// The bunker flag belongs to the safe zones; written here as they write it.
TEST(PlayerSit, InsideABunkerSitsLowerAndStandingUpDoesNothing) {
    PlayerRange range;
    range.script<SitScript>("player").bunker = true;
    range.play("press c\nwait 240");
    EXPECT_NEAR(range.height(), 1.1f, 1e-3);
    EXPECT_FALSE(range.controllerFlag("Sit")); // sat down inside: normal speed while crouched
    EXPECT_FLOAT_EQ(range.controllerField("speedMovie"), 3.7f);

    range.play("press c\nwait 30");
    EXPECT_FALSE(range.sitFlag("sitbool")); // standing collapses at once
    EXPECT_FALSE(range.sitFlag("sitdown"));
    EXPECT_NEAR(range.height(), 1.1f, 1e-3);
}

TEST(PlayerSit, StandingInsideABunkerKeepsTheSittingSpeedAfterLeaving) {
    PlayerRange range;
    // Sitting down outside is what sets Sit; sitting down inside, as in the test above, leaves it
    // false.
    range.play("press c\nwait 60");
    range.script<SitScript>("player").bunker = true;
    range.play("press c\nwait 30");
    EXPECT_TRUE(range.controllerFlag("Sit"));
    range.script<SitScript>("player").bunker = false;
    range.frames(60);
    EXPECT_TRUE(range.controllerFlag("Sit"));
    EXPECT_FLOAT_EQ(range.controllerField("speedMovie"), 1.5f);
    // The tolerance is wider than for the full stand-up above, as only 60 frames have passed since
    // leaving instead of 120.
    EXPECT_NEAR(range.height(), 3.0f, 0.01f); // outside again it approaches standing height
}

} // namespace
} // namespace hf::testing
