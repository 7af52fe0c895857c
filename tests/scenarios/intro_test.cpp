// The level's intro and the small staging scripts.
#include "session.h"

#include "frontend/timer.h"
#include "hud/pause_script.h"

namespace hf::testing {
namespace {

// Pins the handover to a single frame: after 1020 frames the cutscene must still be on, and the
// one frame played with the key press is number 1021, on which the player and HUD come on and the
// intro and stripes go.
TEST(Intro, HandsOverExactlySeventeenSecondsAfterTheStart) {
    Session s;
    s.open("test 2");
    // The first frame starts the cutscene; 17 s = 1020 frames of game time follow it.
    s.frames(1020);
    auto d = s.dump();
    EXPECT_FALSE(dumpedActive(d, "player"));
    EXPECT_FALSE(dumpedField(d, "ui/hud", "Canvas", "enabled").get<bool>());
    EXPECT_TRUE(dumpedActive(d, "intro"));
    EXPECT_TRUE(dumpedActive(d, "stripes"));
    s.play("press e\nwait 1"); // nothing the player does changes it
    d = s.dump();
    EXPECT_TRUE(dumpedActive(d, "player"));
    EXPECT_TRUE(dumpedField(d, "ui/hud", "Canvas", "enabled").get<bool>());
    EXPECT_FALSE(dumpedActive(d, "intro"));
    EXPECT_FALSE(dumpedActive(d, "stripes"));
}

// The 2000 frames played at time scale 0 must add nothing to the cutscene. Counted frames are 600
// + 421 = 1021, the same total at which the handover test sees the player appear.
TEST(Intro, PausedGameTimeHoldsTheCutscene) {
    Session s;
    s.open("test 2");
    s.frames(600);
    s.engine().time().timeScale = 0;
    s.frames(2000);
    EXPECT_FALSE(dumpedActive(s.dump(), "player"));
    s.engine().time().timeScale = 1;
    s.frames(421);
    EXPECT_TRUE(dumpedActive(s.dump(), "player"));
}

TEST(Intro, ScarecrowTurnsOnlyItsHeadingFromBusToPlayer) {
    Session s;
    s.open("test 2");
    // Each reading also checks that pitch and roll stay zero and the head stays at height 2.2, so
    // only the yaw is left to compare.
    auto heading = [&] {
        auto d = s.dump();
        const auto* head = dumpedObject(d, "scarecrowHead");
        EXPECT_DOUBLE_EQ((*head)["rotation"][0].get<double>(), 0.0);
        EXPECT_DOUBLE_EQ((*head)["rotation"][2].get<double>(), 0.0);
        EXPECT_DOUBLE_EQ((*head)["position"][1].get<double>(), 2.2);
        return (*head)["rotation"][1].get<double>();
    };
    s.frames(2);
    // The bus comes from the far west along the road south of it: it looks south-west.
    double early = heading();
    // Yaw 180 faces -z (south) and 270 faces -x (west).
    EXPECT_GT(early, 180.0);
    EXPECT_LT(early, 270.0);
    EXPECT_FALSE(s.script<Behaviour>("scarecrowHead").fields().empty());
    s.frames(1100);
    EXPECT_EQ(dumpedField(s.dump(), "scarecrowHead", "sleshka", "busscene"), true);
    // The player stands on the road south-west of it.
    double late = heading();
    const Vec3 head = s.object("scarecrowHead").transform().position();
    const Vec3 player = s.object("player").transform().position();
    // Taking head minus player and adding 180 gives the yaw towards the player without a negative
    // angle: with the player one unit west and one south, atan2(1, 1) is 45 and the yaw 225.
    EXPECT_NEAR(late, 180.0 + std::atan2(head.x - player.x, head.z - player.z) * 180.0 / 3.14159265,
                0.01);
}

TEST(Intro, PlayClockWrapsSixtySecondsIntoAMinute) {
    Session s;
    s.open("test 2");
    // Seen before, so no rules panel pauses the clock when the intro ends.
    s.engine().prefs().setFloat(pauseScript::kRulesKey, 1);
    timer& clock = s.script<timer>("director");
    int framesAtSixty = 0;
    bool wrapped = false;
    // 62 s of frames, the 17 s intro among them, so the clock has to run during the cutscene to
    // reach 1:01 by the end.
    for (int f = 0; f < 62 * 60; ++f) {
        s.frames(1);
        // A reading of 60 may show for one frame only before the minute turns over.
        if (clock.second == 60) ++framesAtSixty;
        if (clock.minutes == 1 && clock.second == 0) wrapped = true;
        ASSERT_LE(clock.second, 60);
    }
    EXPECT_EQ(framesAtSixty, 1);
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(clock.minutes, 1);
    EXPECT_EQ(clock.second, 1);
}

TEST(MenuCamera, OrbitsTheOriginThirtyDegreesASecond) {
    Session s;
    s.open("menu");
    // Returns a copy, since a pointer into the temporary dump would dangle.
    auto place = [&] { return *dumpedObject(s.dump(), "orbitCamera"); };
    auto before = place();
    s.frames(60);
    auto after = place();
    // Distance from the origin in the ground plane, which an orbit keeps constant.
    double r0 =
        std::hypot(before["position"][0].get<double>(), before["position"][2].get<double>());
    double r1 = std::hypot(after["position"][0].get<double>(), after["position"][2].get<double>());
    EXPECT_NEAR(r0, r1, 1e-3);
    EXPECT_NEAR(after["rotation"][1].get<double>() - before["rotation"][1].get<double>(), 30.0,
                1e-2);
    EXPECT_DOUBLE_EQ(after["position"][1].get<double>(), before["position"][1].get<double>());
    s.engine().time().timeScale = 0;
    s.frames(60);
    EXPECT_EQ(place()["position"], after["position"]);
}

} // namespace
} // namespace hf::testing
