// The siren before it closes in: its start, patrol and goal draws, its sight wedge and range, the
// snap to face on a blocked ray, the forced chase under 10 m, the advert on the way to tree2.
#include "enemies_range.h"

#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace hf::testing {
namespace {

TEST(SirenPatrol, StartsForTree4AskingForThreeHundredFramesASecond) {
    EnemiesRange range;
    range.sendAway("clown");
    range.place("player", Vec3(-40, 1.52f, -40)); // out of its sight on the way
    range.frames(1);
    EXPECT_EQ(range.engine().time().targetFrameRate, 300);
    EXPECT_EQ(range.siren().Road, 4);
    EXPECT_EQ(range.siren().alpha, 0);
    const Vec3 goal = range.agent("siren").destination();
    EXPECT_NEAR(goal.x, 0, 0.1f);
    EXPECT_NEAR(goal.z, 45, 0.1f);

    // Five seconds must bring it more than 10 m closer, so a siren that has its destination but
    // stands still fails.
    const float before = glm::distance(range.position("siren"), range.position("tree4"));
    range.seconds(5);
    EXPECT_EQ(range.siren().Road, 4);
    EXPECT_LT(glm::distance(range.position("siren"), range.position("tree4")), before - 10);
}

TEST(SirenPatrol, CountsASecondAtATimeFromOneSecondIn) {
    EnemiesRange range;
    // The checks fall about a tenth of a second past or short of a whole second: roughly 0.92 s
    // reads 0, 1.12 s reads 1 and 11.12 s reads 11, so frame rounding cannot tip them.
    range.frames(1);
    range.seconds(0.9);
    EXPECT_EQ(range.siren().second, 0);
    range.seconds(0.2);
    EXPECT_EQ(range.siren().second, 1);
    range.seconds(10);
    EXPECT_EQ(range.siren().second, 11);
}

// Every goal the siren draws in `draws` rounds of 30 counted seconds, held where it stands.
std::vector<int> drawnGoals(std::uint32_t seed, int draws) {
    EnemiesRange range(seed);
    // Frames of 0.1 s make a round 300 frames instead of 1800. With its agent off the siren stays
    // at its post 50 m from the player, too far to sight them and replace a drawn goal with 0.
    range.setFrameTime(0.1);
    range.sendAway("clown");
    range.agent("siren").setEnabled(false);
    std::vector<int> goals;
    int last = 0;
    range.setAfterFrame([&] {
        const int second = range.siren().second;
        // A draw shows as the count falling from 30 to 0 between two frames, with Road already
        // holding the new goal. Checking the previous count keeps the zeros of the opening second
        // from passing for draws.
        if (second == 0 && last == 30) goals.push_back(range.siren().Road);
        last = second;
    });
    // The half second over lets the last reset land inside the run and is far too short for
    // another round.
    range.seconds(30.0 * draws + 0.5);
    return goals;
}

TEST(SirenPatrol, DrawsAGoalFromZeroToSixEveryThirtySecondsFromTheSeed) {
    const std::vector<int> goals = drawnGoals(7, 12);
    ASSERT_EQ(goals.size(), 12u);
    for (int g : goals) {
        EXPECT_GE(g, 0);
        EXPECT_LE(g, 6);
    }
    // Goals may repeat, so twelve draws from seven values need only show four different ones. The
    // two runs after it tie the sequence to the seed: 7 repeats itself, 8 differs.
    EXPECT_GE(std::set<int>(goals.begin(), goals.end()).size(), 4u);
    EXPECT_EQ(drawnGoals(7, 12), goals);
    EXPECT_NE(drawnGoals(8, 12), goals);
}

TEST(SirenPatrol, EachGoalSendsItToItsPoint) {
    EnemiesRange range;
    range.sendAway("clown");
    // Switching the agent off stops the walking but not the sending: its destination is still set
    // and can be read a frame after Road changes.
    range.agent("siren").setEnabled(false);
    range.frames(1);
    for (int goal = 1; goal <= 6; ++goal) {
        range.siren().Road = goal; // as a draw would
        range.frames(1);
        const Vec3 point = range.position("tree" + std::to_string(goal));
        const Vec3 dest = range.agent("siren").destination();
        EXPECT_NEAR(dest.x, point.x, 0.1f) << goal;
        EXPECT_NEAR(dest.z, point.z, 0.1f) << goal;
    }
    // Goal 0 is no tree but the player, the same value a sighting sets.
    range.siren().Road = 0;
    range.frames(1);
    const Vec3 dest = range.agent("siren").destination();
    EXPECT_NEAR(dest.x, range.position("player").x, 0.1f);
    EXPECT_NEAR(dest.z, range.position("player").z, 0.1f);
}

TEST(SirenPatrol, CallsOneAtATimeAndNotOnTheWayToTree4) {
    EnemiesRange range;
    range.sendAway("clown");
    range.agent("siren").setEnabled(false);
    AudioSource& voice = range.component<AudioSource>("siren");
    range.seconds(2);
    EXPECT_EQ(voice.oneShotCount(), 0u); // goal 4 has no call
    range.siren().Road = 1;
    std::size_t most = 0;
    // The highest count over all the frames is kept, because a second call overlapping the first
    // could be over by the time a single check at the end looked.
    range.setAfterFrame([&] { most = std::max(most, voice.oneShotCount()); });
    range.seconds(2); // shorter than the call
    EXPECT_EQ(most, 1u);
    range.setAfterFrame({});
    range.seconds(4); // the call has ended and the next one sounds
    EXPECT_EQ(voice.oneShotCount(), 1u);
}

// One placement of the siren and whether a single frame there must turn its goal from 4 to 0.
struct SightCase {
    float distance;
    float offAxis; // degrees between the siren's facing and the direction to the player
    bool sees;
};
void PrintTo(const SightCase& c, std::ostream* os) {
    *os << c.distance << " m, " << c.offAxis << " degrees";
}

class SirenSight : public ::testing::TestWithParam<SightCase> {};

TEST_P(SirenSight, ChasesAPlayerInsideItsWedgeAndRange) {
    const SightCase c = GetParam();
    EnemiesRange range;
    range.frames(30);
    sirenAt(range, c.distance, c.offAxis);
    range.frames(1);
    EXPECT_EQ(range.siren().Road, c.sees ? 0 : 4);
    // The angle is checked only within sight range, so the 36 m case skips it. It carries no sign:
    // 120 degrees to either side reads 120.
    if (c.distance < range.siren().RangeDist) {
        EXPECT_NEAR(range.siren().angle, std::abs(c.offAxis), 0.5f);
    }
}

// The cases bracket both limits: 158 degrees is seen and 162 is not, 34 m is seen and 36 m is not.
// All lie beyond 10 m, where the forced chase would set goal 0 whatever the siren saw.
INSTANTIATE_TEST_SUITE_P(WedgeAndRange,
                         SirenSight,
                         ::testing::Values(SightCase{25, 0, true},
                                           SightCase{25, 90, true},
                                           SightCase{25, -120, true},
                                           SightCase{25, 158, true},
                                           SightCase{25, 162, false},
                                           SightCase{25, -170, false},
                                           SightCase{25, 180, false},
                                           SightCase{34, 0, true},
                                           SightCase{36, 0, false}));

TEST(SirenSight, ABlockedRaySnapsItToFaceThePlayerWithoutAChase) {
    EnemiesRange range;
    range.frames(30);
    // West of the wall (x = -10), looking north; the player stands east of the wall.
    sirenAt(range, 22, 90, Vec3(-1, 0, 0));
    // At 22 m and 90 degrees off, only the wall keeps the player from being seen. Starting turned
    // away matters: a siren already facing the player would pass the forward checks without any
    // snap.
    range.frames(1);
    EXPECT_EQ(range.siren().Road, 4);
    const Vec3 forward = range.object("siren").transform().forward();
    EXPECT_NEAR(forward.x, 1, 1e-4f);
    EXPECT_NEAR(forward.y, 0, 1e-4f);
}

TEST(SirenSight, UnderTenMetresItChasesAndIsBlindForTheRestOfTheScene) {
    EnemiesRange range;
    range.frames(30);
    // At 180 degrees off the player is outside the wedge, so the chase can come only from the
    // distance.
    sirenAt(range, 9.5f, 180); // facing away
    range.frames(1);
    EXPECT_EQ(range.siren().Road, 0);
    EXPECT_EQ(range.siren().RangeDist, 0);

    sirenAt(range, 25, 0);  // in full view, but it no longer looks
    range.siren().Road = 4; // as a draw would
    // Two seconds end well before the 30 second draw, so nothing but a sighting could move Road
    // off 4, and with RangeDist at 0 no distance counts as in range.
    range.seconds(2);
    EXPECT_EQ(range.siren().Road, 4);
    EXPECT_EQ(range.siren().RangeDist, 0);
}

// What the service reports, the goal set by hand, and whether the advert must then show.
struct AdvertCase {
    bool ready;
    int goal;
    bool shown;
};

class SirenAdvert : public ::testing::TestWithParam<AdvertCase> {};

TEST_P(SirenAdvert, ShowsTheInterstitialOnceOnTheWayToTree2WhenItIsReady) {
    const AdvertCase c = GetParam();
    EnemiesRange range;
    range.sendAway("clown");
    range.agent("siren").setEnabled(false);
    range.ads().initialize("1234567", false);
    range.ads().setReady("video", c.ready);
    range.frames(1);
    // Drops the calls made while setting up and in the first frame, so the counts below cover just
    // the two seconds after the goal is set.
    range.ads().clearCalls();
    range.siren().Road = c.goal; // as a draw would
    range.seconds(2);
    const auto& calls = range.ads().calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "show video"), c.shown ? 1 : 0);
    EXPECT_EQ(range.field("siren", "Ai_Sirenna", "adskey"), c.shown);
    // Asked only on the way to tree2: every frame until it has shown, never after.
    const auto asked = std::count(calls.begin(), calls.end(), "isReady video");
    // Two seconds are 120 frames, hence 120 questions while it is not ready. When it is ready the
    // first question leads to the show, which sets adskey and ends the asking.
    if (c.goal != 2)
        EXPECT_EQ(asked, 0);
    else if (c.shown)
        EXPECT_EQ(asked, 1);
    else
        EXPECT_EQ(asked, 120);
}

INSTANTIATE_TEST_SUITE_P(Readiness,
                         SirenAdvert,
                         ::testing::Values(AdvertCase{true, 2, true},
                                           AdvertCase{false, 2, false},
                                           AdvertCase{true, 4, false},
                                           AdvertCase{true, 6, false}));

TEST(SirenAdvert, AnAdvertThatBecomesReadyLaterIsShownThenAndOnlyOnce) {
    EnemiesRange range;
    range.sendAway("clown");
    range.agent("siren").setEnabled(false);
    range.ads().initialize("1234567", false);
    range.frames(1);
    range.siren().Road = 2;
    range.seconds(1);
    range.ads().setReady("video", true);
    range.seconds(1);
    // Leaving for tree4 and coming back stands for a second draw of goal 2. The advert is still
    // ready then, so a record kept only for the current trip would let it show twice.
    range.siren().Road = 4;
    range.seconds(1);
    range.siren().Road = 2; // drawn again later
    range.seconds(1);
    // The calls are not cleared in this test, so the single show is counted over the whole run.
    const auto& calls = range.ads().calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "show video"), 1);
}

} // namespace
} // namespace hf::testing
