// The two padlocks opened with their own key and not with the other, a second entry, and the
// chain cut once with the bolt cutters, driven through the input file.
#include "locks_range.h"

namespace hf::testing {
namespace {

// A key paired with a padlock and its door. `doorType` also selects the padlock's script type, and
// `opens` is the outcome that every check in the test is derived from.
struct PadlockCase {
    const char* name;
    const char* padlock;
    const char* door;
    const char* doorType;
    const char* key;
    bool opens;
};
void PrintTo(const PadlockCase& c, std::ostream* os) { *os << c.name; }

class Padlock : public ::testing::TestWithParam<PadlockCase> {
protected:
    // Takes the key of the case and walks to the padlocked door.
    void takeKeyAndGo(LocksRange& range, const PadlockCase& c) {
        // The case's fields are `const char*`, so they are wrapped in `std::string` to compare
        // text and not pointers.
        if (std::string(c.key) == "key")
            range.take("key", "keyTake");
        else
            range.take("key2", "key2Take");
        if (std::string(c.door) == "lockedDoor")
            range.standAtLockedDoor();
        else
            range.standAtLocked2Door();
    }
    // Reads the flag from the scene dump by type name: a padlock on an openDoor is looked up as
    // zamok, one on an openDoor2 as zamok2.
    bool openzamok(LocksRange& range, const PadlockCase& c) {
        return range
            .field(c.padlock, std::string(c.doorType) == "openDoor" ? "zamok" : "zamok2",
                   "openzamok")
            .get<bool>();
    }
};

TEST_P(Padlock, OnlyItsOwnKeyOpensItAndThenTheDoorWorks) {
    const PadlockCase& c = GetParam();
    LocksRange range;
    auto& padlockAudio = range.audio(c.padlock);
    EXPECT_TRUE(range.body(c.padlock).isKinematic()); // hangs still from the start
    // Arriving in the door's zone is the whole attempt: no button is tapped, and the two frames
    // that `standAt` runs let the padlock react before the checks.
    takeKeyAndGo(range, c);

    EXPECT_EQ(openzamok(range, c), c.opens);
    // The body stays kinematic while locked and is released on opening, so this flag is the
    // inverse of `opens`.
    EXPECT_EQ(range.body(c.padlock).isKinematic(), !c.opens);
    EXPECT_EQ(range.animatorState(c.padlock), c.opens ? "open" : "shut");
    EXPECT_EQ(padlockAudio.isPlaying(), c.opens);

    // Button ids are the door's id plus "Button", so lockedDoor gives "tap lockedDoorButton".
    const std::string tap = std::string("tap ") + c.door + "Button\nwait 1";
    range.play(tap);
    EXPECT_EQ(range.doorOpen(c.door, c.doorType), c.opens);
    // A refused tap logs "close" once; a door whose padlock is open logs nothing.
    EXPECT_EQ(range.logCount("close"), c.opens ? 0 : 1);
    if (!c.opens) return;

    // The opening sound is cut 2 s after it starts; the door now toggles like a free door.
    EXPECT_FLOAT_EQ(padlockAudio.volume, 1.0f);
    // 120 frames of 1/60 s make up the 2 s.
    range.frames(120);
    EXPECT_FLOAT_EQ(padlockAudio.volume, 0.0f);
    range.play(tap);
    EXPECT_FALSE(range.doorOpen(c.door, c.doorType));
    // One and not two, because the opening sound plays as the source's own clip and is not counted
    // as a one-shot.
    EXPECT_EQ(range.audio(c.door).oneShotCount(), 1u); // doorCloseSound
}

// Both keys are tried on both padlocks, so a key that opened everything would fail two of the
// cases.
INSTANTIATE_TEST_SUITE_P(
    Keys,
    Padlock,
    ::testing::Values(
        PadlockCase{"firstKeyFirstPadlock", "padlock", "lockedDoor", "openDoor", "key", true},
        PadlockCase{"secondKeyFirstPadlock", "padlock", "lockedDoor", "openDoor", "key2", false},
        PadlockCase{"secondKeySecondPadlock", "padlock2", "locked2Door", "openDoor2", "key2", true},
        PadlockCase{"firstKeySecondPadlock", "padlock2", "locked2Door", "openDoor2", "key", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PadlockEntry, ASecondEntryRepeatsTheStepsButStaysSilent) {
    LocksRange range;
    range.take("key", "keyTake");
    range.standAtLockedDoor();
    ASSERT_TRUE(range.script<zamok>("padlock").openzamok);
    // 150 frames are 2.5 s, half a second more than the sound's cut needs.
    range.frames(150); // fallen, and past offvalume
    ASSERT_FLOAT_EQ(range.audio("padlock").volume, 0.0f);
    auto* anim = range.object("padlock").get<Animator>();
    // With the trigger cleared here, finding it set below can only come from the second entry.
    anim->resetTrigger("triggerAnimLock"); // whatever the fall left set

    range.standAway();
    const Vec3 p = range.object("padlock").transform().position();
    // The opened padlock has fallen, so its position is read again and the player is put half a
    // unit from where it lies now.
    range.standAt(p.x - 0.5f, p.z);
    EXPECT_TRUE(range.triggerSet("padlock", "triggerAnimLock")); // fired again
    EXPECT_TRUE(range.audio("padlock").isPlaying());
    // The source does play again, but its volume is still 0 from the first opening, which is what
    // keeps it silent.
    EXPECT_FLOAT_EQ(range.audio("padlock").effectiveVolume(), 0.0f);
    EXPECT_TRUE(range.script<zamok>("padlock").openzamok);
}

TEST(PadlockEntry, WalkingUpEmptyHandedDoesNothing) {
    LocksRange range;
    range.standAtLockedDoor();
    EXPECT_FALSE(range.script<zamok>("padlock").openzamok);
    EXPECT_TRUE(range.body("padlock").isKinematic());
    EXPECT_FALSE(range.audio("padlock").isPlaying());
    EXPECT_EQ(range.animatorState("padlock"), "shut");
}

// The range is a member, so each test starts with an uncut chain and the bolt cutters not yet
// taken.
class Chain : public ::testing::Test {
protected:
    void standAtChain() {
        const Vec3 p = range.object("chain").transform().position();
        range.standAt(p.x, p.z - 1.0f);
    }
    LocksRange range;
};

TEST_F(Chain, TheBoltCuttersCutItOnceAndStayInTheHand) {
    standAtChain();
    EXPECT_TRUE(dumpedActive(range.dump(), "chainModel")); // no cutters, nothing happens
    EXPECT_FALSE(range.audio("chain").isPlaying());

    // Taking the cutters also moves the player to them, so the next `standAtChain` is a new entry;
    // the chain's `bolt` flag is already set before it.
    range.take("bolt", "boltTake");
    ASSERT_TRUE(range.script<cepo4ka>("chain").bolt);
    standAtChain();
    EXPECT_FALSE(dumpedActive(range.dump(), "chainModel"));
    EXPECT_FALSE(range.body("chainLock").isKinematic());
    EXPECT_EQ(range.animatorState("chain"), "cut");
    EXPECT_TRUE(range.audio("chain").isPlaying());
    EXPECT_FALSE(range.object("chain").get<Collider>()->enabled());
    EXPECT_TRUE(range.script<podborBolt>("bolt").takeDrop);

    // Its collider is off, so a later entry is not even reported.
    range.frames(120);
    // The cutting sound has to be over first, or the silence checked after the second visit would
    // prove nothing.
    ASSERT_FALSE(range.audio("chain").isPlaying());
    range.standAway();
    standAtChain();
    EXPECT_FALSE(range.audio("chain").isPlaying());
    EXPECT_FALSE(range.triggerSet("chain", "GoalT"));
}

TEST_F(Chain, DroppingTheCuttersFirstLeavesItWhole) {
    range.take("bolt", "boltTake");
    range.play("tap boltDrop\nwait 2");
    // Dropping the cutters clears the flag on the chain itself, so the visit that follows counts
    // as empty-handed.
    ASSERT_FALSE(range.script<cepo4ka>("chain").bolt);
    standAtChain();
    EXPECT_TRUE(dumpedActive(range.dump(), "chainModel"));
    EXPECT_TRUE(range.body("chainLock").isKinematic());
    EXPECT_EQ(range.animatorState("chain"), "shut");
}

} // namespace
} // namespace hf::testing
