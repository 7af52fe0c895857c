// The safe zones and the bunker zone walked through by the player: the flags they set, the
// overlapping zones' rule, the clown's brake beside a player in a zone, the bunker's heights.
#include "enemies_range.h"

#include "platform/physics/character_controller.h"
#include "player/sit_script.h"

#include <cmath>

namespace hf::testing {
namespace {

// How far the player has come along the start heading.
float along(EnemiesRange& range) { return glm::dot(range.position("player"), kHeading); }

// Walks forwards or backwards with the joystick until the player has passed `to`.
void walkTo(EnemiesRange& range, float to) {
    const bool forward = to > along(range);
    range.play(forward ? "joystick 0 1\nwait 1" : "joystick 0 -1\nwait 1");
    for (int i = 0; i < 2400 && (forward ? along(range) < to : along(range) > to); ++i)
        range.frames(1);
    range.play("joystick off\nwait 2");
}

TEST(SafeZones, LeavingEitherOfTwoOverlappingZonesClearsTheFlag) {
    EnemiesRange range;
    range.sendAway("siren");
    range.clown().radius = 0; // the clown stays where it is
    range.frames(30);
    EXPECT_FALSE(range.clown().save);
    walkTo(range, 7); // inside A only (A spans 5 to 11)
    EXPECT_TRUE(range.clown().save);
    walkTo(range, 10); // inside A and B (B spans 9 to 15)
    EXPECT_TRUE(range.clown().save);
    walkTo(range, 12.5f); // out of A, still inside B
    EXPECT_FALSE(range.clown().save);
    walkTo(range, 16.5f); // out of B too
    EXPECT_FALSE(range.clown().save);
    walkTo(range, 13); // into B again
    EXPECT_TRUE(range.clown().save);
}

TEST(SafeZones, TheCameraProbeInAZoneChangesNothing) {
    EnemiesRange range;
    range.sendAway("siren");
    range.frames(30);
    // The probe alone inside zone B, the body outside every zone.
    range.place("camera", kHeading * 12.0f + Vec3(0, 1.5f, 0));
    range.frames(5);
    EXPECT_FALSE(range.clown().save);
}

TEST(SafeZones, TheClownStopsBesideAPlayerInASafeZoneAndResumesWhenTheyLeave) {
    EnemiesRange range;
    range.sendAway("siren");
    range.frames(30);
    walkTo(range, 7);
    ASSERT_TRUE(range.clown().save);
    range.place("clown", range.position("player") + kRight * 15.0f - Vec3(0, 0.5f, 0));
    range.face("clown", range.position("player"));

    // Further than 3 m the player is chased although inside the zone.
    range.frames(2);
    EXPECT_TRUE(range.clown().startRun);
    EXPECT_GT(range.clown().dist, 3);

    // Close in, then the brake: idle at the end of every frame, standing beside the player.
    range.seconds(6);
    EXPECT_LE(range.clown().dist, 3);
    EXPECT_FALSE(range.clown().startRun);
    EXPECT_FALSE(range.agent("clown").enabled());
    const Vec3 standing = range.position("clown");
    range.seconds(2);
    EXPECT_LT(glm::distance(range.position("clown"), standing), 0.01f);

    // Back out of the zone (past 5) in its sight: the chase resumes.
    walkTo(range, 2);
    EXPECT_FALSE(range.clown().save);
    range.frames(2);
    EXPECT_TRUE(range.clown().startRun);
    EXPECT_TRUE(range.agent("clown").enabled());
}

class ClownBrake : public ::testing::TestWithParam<float> {};

TEST_P(ClownBrake, ActsFromThreeMetresInclusiveInward) {
    const float distance = GetParam();
    EnemiesRange range;
    range.sendAway("siren");
    range.frames(30);
    // Inside zone A, where a distance along z comes out exact.
    range.place("player", Vec3(6, range.position("player").y, -5));
    range.frames(5);
    ASSERT_TRUE(range.clown().save);
    range.place("clown", range.position("player") + Vec3(0, 0, distance));
    range.face("clown", range.position("player"));
    ASSERT_EQ(glm::distance(range.position("clown"), range.position("player")), distance);
    range.frames(1); // seen, and braked in the same frame when close enough
    EXPECT_EQ(range.clown().startRun, distance > 3) << distance;
    EXPECT_EQ(range.agent("clown").enabled(), false);
}

INSTANTIATE_TEST_SUITE_P(
    Distances,
    ClownBrake,
    ::testing::Values(3.0f, std::nextafter(3.0f, 0.0f), std::nextafter(3.0f, 4.0f), 2.0f));

float height(EnemiesRange& range) {
    return range.component<CharacterController>("player").height();
}

TEST(Bunker, KeepsThePlayerDownAtTheBunkerHeightUntilTheyCrawlOut) {
    EnemiesRange range;
    range.sendAway("siren");
    range.sendAway("clown");
    range.frames(30);
    SitScript& sit = range.component<SitScript>("player");

    walkTo(range, -7.5f); // back into the crawl space (6 to 10 behind the start)
    EXPECT_TRUE(sit.bunker);
    range.play("press c\nwait 120");
    EXPECT_NEAR(height(range), 1.1f, 0.01f);
    range.play("press c\nwait 120"); // the stand-up is cancelled
    EXPECT_NEAR(height(range), 1.1f, 0.01f);
    EXPECT_FALSE(sit.sitbool);

    walkTo(range, -5); // out of it
    EXPECT_FALSE(sit.bunker);
    // The cancelled stand-up left it neither sitting nor standing up: out of the zone the
    // return to full height goes on; sitting now is at the normal height.
    range.play("wait 120");
    EXPECT_NEAR(height(range), 3.0f, 0.01f);
    range.play("press c\nwait 120");
    EXPECT_NEAR(height(range), 1.5f, 0.01f);
}

} // namespace
} // namespace hf::testing
