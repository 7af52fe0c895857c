// The siren closing in: the thresholds at exactly 20, 10, 7 and 6 m, the seize, the death
// timeline, the overlay's caps, pausing during the death, and what a death at 300 frames a
// second leaves running.
#include "enemies_range.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/material.h"
#include "platform/graphics/screen_overlay.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "player/crimmer_script.h"
#include "player/fps_controller.h"

#include <algorithm>

namespace hf::testing {
namespace {

float glitchAlpha(EnemiesRange& range) {
    return range.component<ScreenOverlay>("glitchOverlay").material->color.a;
}
AudioSource& heart(EnemiesRange& range) { return range.component<AudioSource>("heart"); }
bool screamer(EnemiesRange& range) { return range.component<crimmer_script>("player").screamer; }
int deathBool(EnemiesRange& range) {
    return range.field("siren", "Ai_Sirenna", "deathBool").get<int>();
}

struct Threshold {
    const char* what;
    float distance; // exactly on it nothing happens; a hair inside, it does
    // Whether it ran in the first frame there, given the routines running before.
    bool (*ran)(EnemiesRange&, std::size_t routines);
};
void PrintTo(const Threshold& c, std::ostream* os) { *os << c.what; }

class SirenThreshold : public ::testing::TestWithParam<Threshold> {};

TEST_P(SirenThreshold, RunsOnlyInsideTheDistance) {
    const Threshold c = GetParam();
    for (const float distance : {c.distance, std::nextafter(c.distance, 0.0f)}) {
        EnemiesRange range;
        range.frames(30);
        sirenAt(range, distance, 180); // facing away: no sighting
        const std::size_t routines = range.engine().scene()->routines().size();
        ASSERT_EQ(glm::distance(range.position("siren"), range.position("player")), distance);
        range.frames(1);
        EXPECT_EQ(c.ran(range, routines), distance < c.distance) << distance;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Distances,
    SirenThreshold,
    ::testing::Values(Threshold{"heartbeat at 20", 20,
                                [](EnemiesRange& r, std::size_t) {
                                    return heart(r).isPlaying() && r.siren().alpha > 0;
                                }},
                      Threshold{"forced chase at 10", 10,
                                [](EnemiesRange& r, std::size_t) {
                                    return r.siren().RangeDist == 0 && r.siren().Road == 0;
                                }},
                      Threshold{"seize at 7", 7,
                                [](EnemiesRange& r, std::size_t) {
                                    return screamer(r) && r.object("loadpanel").activeSelf();
                                }},
                      Threshold{"death at 6", 6, [](EnemiesRange& r, std::size_t routines) {
                                    return !r.agent("siren").enabled() &&
                                           r.engine().scene()->routines().size() > routines;
                                }}));

TEST(SirenAtSix, TheAgentIsNeitherStoppedNorSentToThePlayer) {
    EnemiesRange range;
    range.frames(30);
    sirenAt(range, 6, 180);
    range.frames(1);
    EXPECT_EQ(range.siren().Road, 0);
    EXPECT_TRUE(range.agent("siren").enabled());
    const Vec3 goal = range.agent("siren").destination(); // still tree4's
    EXPECT_NEAR(goal.x, 0, 0.1f);
    EXPECT_NEAR(goal.z, 45, 0.1f);
}

TEST(SirenSeize, UnderSevenMetresItHoldsThePlayerAndTakesTheSittingButtons) {
    EnemiesRange range;
    range.frames(30);
    sirenAt(range, 6.5f, 180);
    range.seconds(2);
    EXPECT_TRUE(screamer(range));
    EXPECT_FALSE(range.component<FPScontroller>("player").enabled());
    EXPECT_TRUE(range.object("loadpanel").activeSelf());
    EXPECT_FALSE(range.component<Image>("sitButton").enabled());
    EXPECT_FALSE(range.component<Image>("standButton").enabled());
    EXPECT_TRUE(range.component<Image>("sitOff").enabled());
    EXPECT_EQ(range.component<Animator>("siren").currentState(), "stopped");
    // The view is turned to the siren, which has turned to the player; nobody dies yet.
    const Vec3 toSiren = glm::normalize(range.position("siren") - range.position("player"));
    EXPECT_GT(glm::dot(range.object("player").transform().forward(), toSiren), 0.95f);
    const Vec3 sirenFacing = range.object("siren").transform().forward();
    EXPECT_GT(glm::dot(sirenFacing, -toSiren), 0.95f);
    EXPECT_EQ(deathBool(range), 0);
    EXPECT_FALSE(range.object("deathScreen").activeSelf());
}

// Held where she cannot come nearer (a wall between them, the player off her ways), or shoved out
// of her reach once seized (the clown pushes), the player is not left frozen for good: after five
// seconds held the death runs as from under 6 m.
struct Hold {
    const char* what;
    float movedTo; // metres from her the player is put after the seize; 0 leaves them
};
void PrintTo(const Hold& c, std::ostream* os) { *os << c.what; }

class SirenHeld : public ::testing::TestWithParam<Hold> {};

TEST_P(SirenHeld, OutsideSixMetresThePlayerDiesAfterFiveSeconds) {
    const Hold c = GetParam();
    EnemiesRange range;
    range.frames(30);
    sirenAt(range, 6.5f, 180);
    range.frames(2);
    ASSERT_TRUE(screamer(range));
    if (c.movedTo > 0) {
        const Vec3 siren = range.position("siren");
        const Vec3 away = glm::normalize(range.position("player") - siren);
        range.place("player", siren + away * c.movedTo);
    }
    range.seconds(4.5);
    EXPECT_TRUE(screamer(range));
    EXPECT_EQ(deathBool(range), 0);
    range.seconds(3.5);
    EXPECT_GT(glm::distance(range.position("siren"), range.position("player")), 6.0f);
    EXPECT_EQ(deathBool(range), 2);
    EXPECT_TRUE(range.object("deathScreen").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Held,
                         SirenHeld,
                         ::testing::Values(Hold{"ShortOfSixMetres", 0},
                                           Hold{"ShovedPastSevenMetres", 8.5f},
                                           Hold{"ShovedOutOfHerCloseRange", 14}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(SirenDeath, MutesThenPlaysTheDeathOnceThenShowsTheDeathScreen) {
    EnemiesRange range;
    range.frames(30);
    range.engine().input().setCursorVisible(false);
    sirenAt(range, 5, 180);
    int frame = 0;
    int mutedAt = -1, playedAt = -1, screenAt = -1;
    std::size_t mostDeathClips = 0;
    AudioSource& cam = range.component<AudioSource>("camera");
    range.setAfterFrame([&] {
        ++frame;
        const int progress = deathBool(range);
        if (progress >= 1 && mutedAt < 0) {
            mutedAt = frame;
            EXPECT_TRUE(heart(range).mute);
            EXPECT_TRUE(range.component<AudioSource>("siren").mute);
            EXPECT_TRUE(range.engine().input().cursorVisible());
            EXPECT_EQ(range.component<Animator>("camera").currentState(), "dead");
            EXPECT_EQ(cam.oneShotCount(), 0u);
        }
        if (progress == 2 && playedAt < 0) playedAt = frame;
        mostDeathClips = std::max(mostDeathClips, cam.oneShotCount());
        if (range.object("deathScreen").activeSelf() && screenAt < 0) screenAt = frame;
        EXPECT_FALSE(range.agent("siren").enabled());
    });
    range.seconds(4);
    // 0.5 s after the first frame under 6 m, the next frame, then 2 s later (60 frames a second).
    EXPECT_NEAR(mutedAt, 31, 1);
    EXPECT_EQ(playedAt, mutedAt + 1);
    EXPECT_EQ(mostDeathClips, 1u);
    EXPECT_NEAR(screenAt, mutedAt + 120, 1);
}

struct CapCase {
    double frameTime;
    float distance;
    float alpha; // where it settles
    float overlay;
};
void PrintTo(const CapCase& c, std::ostream* os) {
    *os << c.distance << " m at " << c.frameTime << " s a frame";
}

class SirenOverlay : public ::testing::TestWithParam<CapCase> {};

TEST_P(SirenOverlay, SettlesJustAboveTheHalfThatTheHeartbeatStepCaps) {
    const CapCase c = GetParam();
    EnemiesRange range;
    range.frames(30);
    range.setFrameTime(c.frameTime);
    sirenAt(range, c.distance, 180);
    range.seconds(4);
    EXPECT_NEAR(range.siren().alpha, c.alpha, 1e-4f);
    EXPECT_NEAR(glitchAlpha(range), c.overlay, 1e-4f);
    // The heartbeat's volume is the alpha the last frame ended with.
    EXPECT_NEAR(heart(range).volume, c.alpha, 1e-4f);
}

// Between 6 and 7 m alpha rises twice a frame, under 6 three times; the 0.7 cap is never met at
// frame times the engine runs (at most 1/3 s).
INSTANTIATE_TEST_SUITE_P(FrameTimes,
                         SirenOverlay,
                         ::testing::Values(CapCase{1.0 / 60, 6.5f, 0.505f, 0.5f},
                                           CapCase{1.0 / 60, 5, 0.51f, 0.505f},
                                           CapCase{1.0 / 30, 6.5f, 0.51f, 0.5f},
                                           CapCase{1.0 / 30, 5, 0.52f, 0.51f},
                                           CapCase{1.0 / 3, 6.5f, 0.6f, 0.5f},
                                           CapCase{1.0 / 3, 5, 0.7f, 0.6f},
                                           CapCase{1.0 / 60, 15, 0.5f, 0.5f}));

TEST(SirenOverlay, FadesOutBeyondTwentyWhileTheHeartbeatGoesOn) {
    EnemiesRange range;
    range.frames(30);
    sirenAt(range, 15, 180);
    range.seconds(3);
    ASSERT_NEAR(range.siren().alpha, 0.5f, 1e-4f);
    const float volume = heart(range).volume;
    sirenAt(range, 30, 180);
    range.seconds(0.5);
    EXPECT_NEAR(range.siren().alpha, 0.25f, 0.01f);
    range.seconds(1);
    EXPECT_EQ(range.siren().alpha, 0);
    EXPECT_LT(glitchAlpha(range), 0.01f);
    EXPECT_TRUE(heart(range).isPlaying());
    EXPECT_EQ(heart(range).volume, volume);
}

TEST(SirenDeath, APauseFreezesTheDeathTheCountAndTheFade) {
    EnemiesRange range;
    range.frames(30);
    sirenAt(range, 5, 180);
    range.seconds(0.3);
    const int second = range.siren().second;
    const float alpha = range.siren().alpha;
    range.engine().time().timeScale = 0;
    range.seconds(5);
    EXPECT_EQ(deathBool(range), 0);
    EXPECT_FALSE(range.object("deathScreen").activeSelf());
    EXPECT_EQ(range.siren().second, second);
    EXPECT_EQ(range.siren().alpha, alpha);
    range.engine().time().timeScale = 1;
    range.seconds(0.25);
    EXPECT_GE(deathBool(range), 1);
    EXPECT_FALSE(range.object("deathScreen").activeSelf());
    range.seconds(2.1);
    EXPECT_TRUE(range.object("deathScreen").activeSelf());
}

TEST(SirenDeath, ADeathAtThreeHundredFramesASecondKeepsItsRoutinesBoundedAndEndsThem) {
    EnemiesRange range;
    range.setFrameTime(1.0 / 300);
    range.frames(300);
    RoutineScheduler& routines = range.engine().scene()->routines();
    const std::size_t before = routines.size();
    sirenAt(range, 5, 180);
    std::size_t most = 0;
    range.setAfterFrame([&] { most = std::max(most, routines.size()); });
    range.seconds(10);
    // One instance a frame, each living 2.5 s.
    EXPECT_LE(most, before + 2.5 * 300 + 2);
    EXPECT_GE(most, before + 2.5 * 300 - 2);
    EXPECT_TRUE(range.object("deathScreen").activeSelf());

    // Out of 6 m no new ones start, and those running end.
    range.setAfterFrame({});
    sirenAt(range, 6.5f, 180);
    range.seconds(2.6);
    EXPECT_EQ(routines.size(), before);
}

} // namespace
} // namespace hf::testing
