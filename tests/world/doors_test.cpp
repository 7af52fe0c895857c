// Opening and shutting the doors through their button and the "e" key, and the three checks of a
// door tap (free, padlocked, boarded), driven through the input file.
#include "locks_range.h"

namespace hf::testing {
namespace {

TEST(Door, AFreeDoorSwingsOpenByGradusAndBackToItsStartingPose) {
    LocksRange range;
    range.standAtFreeDoor();
    ASSERT_TRUE(range.imageShown("freeDoorButton"));
    ASSERT_TRUE(range.textShown("freeDoorPrompt"));
    EXPECT_EQ(range.logCount("roflan"), 1);
    auto& door = range.script<openDoor>("freeDoor");
    auto& source = range.audio("freeDoor");
    door.sound = 3;

    range.play("tap freeDoorButton\nwait 1");
    EXPECT_TRUE(range.doorOpen("freeDoor"));
    EXPECT_TRUE(source.isPlaying()); // its own clip is the opening sound
    EXPECT_EQ(source.oneShotCount(), 0u);
    EXPECT_EQ(door.sound, 0);

    // An ease-out: each frame closes dt × smooth of what is left, never past the target.
    const float before = range.yaw("freeDoor");
    range.frames(1);
    const float after = range.yaw("freeDoor");
    EXPECT_NEAR(90.0f - after, (90.0f - before) * (1.0f - static_cast<float>(kFrame * 5)), 1e-2f);
    range.frames(180);
    EXPECT_NEAR(range.yaw("freeDoor"), 90.0f, 1e-2f);

    range.play("tap freeDoorButton\nwait 1");
    EXPECT_FALSE(range.doorOpen("freeDoor"));
    EXPECT_EQ(source.oneShotCount(), 1u); // doorCloseSound
    range.frames(180);
    EXPECT_NEAR(yawGap(range.yaw("freeDoor"), 0.0f), 0.0f, 1e-2f);
}

TEST(Door, ATapInMidSwingTurnsTheDoorBackFromWhereItIs) {
    LocksRange range;
    range.standAtFreeDoor();
    range.play("tap freeDoorButton\nwait 6");
    const float midway = range.yaw("freeDoor");
    ASSERT_GT(midway, 10.0f);
    ASSERT_LT(midway, 80.0f);
    range.play("tap freeDoorButton\nwait 1");
    const float back = range.yaw("freeDoor");
    EXPECT_LT(back, midway);
    EXPECT_GT(back, midway * 0.8f); // no snap: one frame's fraction at most
    range.frames(240);
    EXPECT_NEAR(yawGap(range.yaw("freeDoor"), 0.0f), 0.0f, 1e-2f);
}

TEST(Door, TheSwingHoldsWhileTimeStandsStill) {
    LocksRange range;
    range.standAtFreeDoor();
    range.play("tap freeDoorButton\nwait 5");
    range.engine().time().timeScale = 0.0f;
    range.frames(1);
    const float held = range.yaw("freeDoor");
    range.frames(60);
    EXPECT_FLOAT_EQ(range.yaw("freeDoor"), held);
    range.engine().time().timeScale = 1.0f;
    range.frames(2);
    EXPECT_GT(range.yaw("freeDoor"), held);
}

TEST(Door, ASlowFrameLandsTheDoorOnItsTarget) {
    LocksRange range;
    range.standAtFreeDoor();
    range.script<openDoor>("freeDoor").smooth = 120.0f; // dt × smooth = 2
    range.play("tap freeDoorButton\nwait 1");
    EXPECT_NEAR(range.yaw("freeDoor"), 90.0f, 1e-3f);
}

struct KeyCase {
    const char* name;
    bool inZone;
    bool sitPC;
    bool opens;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class DoorKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DoorKey, EOpensWhileThePromptShowsWhateverSitPCSays) {
    const KeyCase& c = GetParam();
    LocksRange range;
    range.standAtFreeDoor();
    if (!c.inZone) range.standAway();
    EXPECT_EQ(range.textShown("freeDoorPrompt"), c.inZone);
    range.script<openDoor>("freeDoor").sitPC = c.sitPC;
    range.play("press e\nwait 2");
    EXPECT_EQ(range.doorOpen("freeDoor"), c.opens);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         DoorKey,
                         ::testing::Values(KeyCase{"inZone", true, false, true},
                                           KeyCase{"outOfZone", false, false, false},
                                           KeyCase{"sitting", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Door, TheButtonIgnoresSitPCAndLeavingHidesButtonAndPrompt) {
    LocksRange range;
    range.standAtFreeDoor();
    range.script<openDoor>("freeDoor").sitPC = true;
    range.play("tap freeDoorButton\nwait 1");
    EXPECT_TRUE(range.doorOpen("freeDoor"));

    range.standAway();
    EXPECT_FALSE(range.imageShown("freeDoorButton"));
    EXPECT_FALSE(range.textShown("freeDoorPrompt"));
    range.standAtFreeDoor();
    EXPECT_EQ(range.logCount("roflan"), 2); // once per entry
}

TEST(Door, AShutPadlockRefusesWithCloseAndTheRattle) {
    LocksRange range;
    range.standAtLockedDoor();
    auto& source = range.audio("lockedDoor");
    range.play("tap lockedDoorButton\nwait 1");
    EXPECT_FALSE(range.doorOpen("lockedDoor"));
    EXPECT_EQ(range.logCount("close"), 1);
    EXPECT_EQ(source.oneShotCount(), 1u);
    // The rattle does not count as the source playing, so the next tap rattles again.
    range.play("tap lockedDoorButton\nwait 1");
    EXPECT_EQ(range.logCount("close"), 2);
    EXPECT_EQ(source.oneShotCount(), 2u);
    EXPECT_FALSE(range.doorOpen("lockedDoor"));
}

TEST(Door, ABoardedDoorRattlesUntilTheBoardsFreeIt) {
    LocksRange range;
    range.standAt(30.0f, 33.0f); // in the gate's zone, out of reach of the boards
    ASSERT_TRUE(range.imageShown("boardedDoorButton"));
    auto& door = range.script<openDoor>("boardedDoor");
    range.play("tap boardedDoorButton\nwait 1");
    EXPECT_FALSE(range.doorOpen("boardedDoor"));
    EXPECT_EQ(range.audio("boardedDoor").oneShotCount(), 1u);
    EXPECT_EQ(range.logCount("close"), 0);

    door.doskiOn = false;
    range.play("tap boardedDoorButton\nwait 1");
    EXPECT_TRUE(range.doorOpen("boardedDoor"));
    EXPECT_TRUE(range.audio("boardedDoor").isPlaying());
}

TEST(Door, APadlockedAndBoardedDoorIsWorkedByItsPadlockAndRattlesOnlyWhenSilent) {
    LocksRange range;
    auto& door = range.script<openDoor>("lockedDoor");
    door.doskiOn = true;
    door.sound = 4;
    range.script<zamok>("padlock").openzamok = true;
    range.standAtLockedDoor();
    auto& source = range.audio("lockedDoor");

    // Check 2 opens it; its opening sound is playing, so check 3 stays silent.
    range.play("tap lockedDoorButton\nwait 1");
    EXPECT_TRUE(range.doorOpen("lockedDoor"));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.oneShotCount(), 0u);
    EXPECT_EQ(door.sound, 4); // only a free door resets it

    // Once the opening sound is over, check 2 shuts it and check 3 adds the rattle.
    range.frames(120);
    ASSERT_FALSE(source.isPlaying());
    range.play("tap lockedDoorButton\nwait 1");
    EXPECT_FALSE(range.doorOpen("lockedDoor"));
    EXPECT_EQ(source.oneShotCount(), 2u);
    EXPECT_EQ(range.logCount("close"), 0);
}

} // namespace
} // namespace hf::testing
