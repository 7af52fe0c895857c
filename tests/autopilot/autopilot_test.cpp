// The level played by the autopilot through the input file alone, both enemies about, from a
// fresh start each time with a seed of its own: both endings, a death in the open and the restart,
// and how long a wandering player lives. The frames are a twentieth of a second, so that minutes
// of play run in seconds (the physics keeps its fixed steps of 0.02 s). HF_AUTOPILOT_NOTES=1
// prints what each life and each wandering run went through.
#include "autopilot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace hf::testing {
namespace {

constexpr double kFrameTime = 1.0 / 20;

struct Level {
    explicit Level(std::uint32_t seed) : s(SessionOptions{"en", {}, seed, nullptr, false}) {
        s.setFrameTime(kFrameTime);
        s.open("test 2");
    }
    bool active(const std::string& id) { return dumpedActive(s.dump(), id); }
    Session s;
};

struct Playthrough {
    std::string name;
    Route (*route)();
    PilotKeys (*keys)();
    std::uint32_t seed;
    bool measured = false; // a seed added to measure the win rate: its outcome is only printed
};

void PrintTo(const Playthrough& run, std::ostream* out) {
    *out << run.name << ", seed " << run.seed;
}

class AutopilotEnding : public ::testing::TestWithParam<Playthrough> {};

// With the enemies about: a player killed on the way takes the death screen's restart and plays
// the route again from the start, as a person would, for up to ten lives. Every death must end
// on the death screen, every restart give a fresh level, and one of the lives end the chapter.
// Measured over 16 more seeds of each, the car ends it on about one life in six and the lever on
// one in ten, so 13 of 16 car seeds and 10 of 16 lever seeds do within ten lives: when a change
// moves these seeds' wins, measure the rate again (HF_AUTOPILOT_SEEDS, below) before calling it
// a fault.
TEST_P(AutopilotEnding, PlaysTheRouteWithTheEnemiesAboutRestartingAfterEachDeath) {
    constexpr int kLives = 10;
    const Playthrough& run = GetParam();
    Level level(run.seed);
    bool won = false;
    int life = 0;
    std::string notes;
    for (; life < kLives && !won; ++life) {
        if (life > 0) {
            for (int i = 0; i < 400 && !level.active("ui/deathPanel"); ++i) level.s.frames(1);
            ASSERT_TRUE(level.active("ui/deathPanel")) << notes;
            level.s.play("tap ui/deathRestart\nwait 2");
            level.s.playSeconds(3.0);
        }
        Autopilot pilot(level.s, run.keys(), run.seed + static_cast<std::uint32_t>(life));
        ASSERT_TRUE(pilot.playIntro()) << pilot.notes();
        ASSERT_TRUE(level.active("siren"));
        ASSERT_TRUE(level.active("clown"));
        const double start = pilot.now();
        won = pilot.play(run.route());
        notes += pilot.notes();
        if (std::getenv("HF_AUTOPILOT_NOTES")) std::printf("%s", pilot.notes().c_str());
        if (won) {
            EXPECT_FALSE(pilot.dead());
        }
        std::printf("[ autopilot ] %s, life %d: %s after %.0f s of play, %d evasions, %d retries "
                    "(%d with the clown in the way)\n",
                    run.name.c_str(), life + 1,
                    won            ? "ended the chapter"
                    : pilot.dead() ? "killed"
                                   : "stopped alive",
                    pilot.now() - start, pilot.record().evasions, pilot.record().retries,
                    pilot.record().clownBlocks);
        // A route given up alive (a walk the clown kept blocking) has no death screen to restart
        // from.
        if (!won && !pilot.dead()) break;
    }
    const std::string outcome = won ? "ended the chapter on life " + std::to_string(life)
                                : life < kLives
                                    ? "stopped alive on life " + std::to_string(life + 1)
                                    : std::string("killed in every one of ten lives");
    std::printf("[ autopilot ] %s with the enemies about: %s\n", run.name.c_str(), outcome.c_str());
    if (!run.measured) {
        EXPECT_TRUE(won) << run.name << ": " << outcome << "\n" << notes;
    }
}

// The checked-in playthroughs, and HF_AUTOPILOT_SEEDS=N more of each ending whose outcomes are
// printed: a change to the level or the autopilot moves wins between lives and seeds, so its
// effect shows only in the win rate over many lives.
std::vector<Playthrough> playthroughs() {
    std::vector<Playthrough> out = {{"CarByKeys", carRoute, keyboardPilot, 1},
                                    {"CarByController", carRoute, controllerPilot, 2},
                                    {"LeverByKeys", leverRoute, keyboardPilot, 3},
                                    {"LeverByController", leverRoute, controllerPilot, 4}};
    const char* more = std::getenv("HF_AUTOPILOT_SEEDS");
    const int extra = more ? std::clamp(std::atoi(more), 0, 500) : 0;
    for (int i = 0; i < extra; ++i) {
        const auto seed = static_cast<std::uint32_t>(1000 + i);
        const auto keys = i % 2 == 0 ? keyboardPilot : controllerPilot;
        out.push_back({"CarSeed" + std::to_string(seed), carRoute, keys, seed, true});
        out.push_back({"LeverSeed" + std::to_string(seed), leverRoute, keys, seed, true});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Level,
                         AutopilotEnding,
                         ::testing::ValuesIn(playthroughs()),
                         [](const auto& info) { return info.param.name; });

// Every puzzle step of each way out, played by the keys and by the controller with the enemies
// sent away: the route itself, apart from the threats.
TEST_P(AutopilotEnding, PlaysEveryStepToTheChapterEndWithTheEnemiesAway) {
    const Playthrough& run = GetParam();
    Level level(run.seed);
    Autopilot pilot(level.s, run.keys(), run.seed);
    ASSERT_TRUE(pilot.playIntro()) << pilot.notes();
    level.s.object("siren").setActive(false);
    level.s.object("clown").setActive(false);
    const double start = pilot.now();
    const bool won = pilot.play(run.route());
    std::printf("[ autopilot ] %s, enemies away: %s after %.0f s of play, %d retries\n",
                run.name.c_str(), won ? "ended the chapter" : "stopped", pilot.now() - start,
                pilot.record().retries);
    EXPECT_TRUE(won) << pilot.notes();
    if (std::getenv("HF_AUTOPILOT_NOTES")) std::printf("%s", pilot.notes().c_str());
}

// Standing still on the road, the player is found by the siren's hunt and killed; the death
// screen's restart gives the level back as it starts, which the autopilot plays into again.
TEST(AutopilotDeath, AnIdlePlayerIsKilledAndTheRestartGivesAFreshLevel) {
    Level level(5);
    Autopilot pilot(level.s, keyboardPilot(), 5);
    ASSERT_TRUE(pilot.playIntro()) << pilot.notes();
    const Vec3 electroAtStart = level.s.object("electro").transform().position();
    const double lived = pilot.standIdle(900.0);
    ASSERT_TRUE(pilot.dead()) << "alive after " << lived << " s";
    std::printf("[ autopilot ] idle on the road: killed after %.0f s\n", lived);
    for (int i = 0; i < 200 && !level.active("ui/deathPanel"); ++i) level.s.frames(1);
    ASSERT_TRUE(level.active("ui/deathPanel"));

    level.s.play("tap ui/deathRestart\nwait 2");
    level.s.playSeconds(3.0);
    EXPECT_EQ(level.s.engine().sceneManager().activeSceneName(), "test 2");
    EXPECT_FALSE(level.active("ui/deathPanel"));
    EXPECT_FALSE(level.active("ui/seizePanel"));
    const nlohmann::json dump = level.s.dump();
    EXPECT_EQ(dumpedField(dump, "siren", "Ai_Sirenna", "deathBool"), 0);
    EXPECT_EQ(dumpedField(dump, "siren", "Ai_Sirenna", "Road"), 4);
    EXPECT_EQ(dumpedField(dump, "player", "crimmer_script", "screamer"), false);

    Autopilot again(level.s, keyboardPilot(), 5);
    ASSERT_TRUE(again.playIntro()) << again.notes();
    EXPECT_FALSE(again.dead());
    EXPECT_LT(glm::distance(level.s.object("electro").transform().position(), electroAtStart),
              0.01f);
    EXPECT_TRUE(again.playSteps({carRoute().steps.front()})) << again.notes();
}

// Every item of both groups has its use in one of the two ways out: brought to its spot,
// thrown, or installed.
TEST(AutopilotRoutes, UseEveryItemInOneOfTheRuns) {
    for (const auto& group : itemGroups())
        for (const std::string& item : group) {
            int uses = 0;
            for (const Route& route : {carRoute(), leverRoute()})
                for (const Step& step : route.steps)
                    uses +=
                        step.thing == item && (step.act == Act::Bring || step.act == Act::Throw);
            EXPECT_GE(uses, 1) << item;
        }
}

// Played as written, a route never reaches for an item while another of its group is in the
// hand (the take would not be offered), never uses or drops an item it does not hold, and ends
// with nothing left over in the hand that a later step needed. Installing (a Bring that waits for
// the item to go), a throw and a drop free the hand; a Bring to a spot keeps the item.
TEST(AutopilotRoutes, HoldOneItemOfAGroupAtATime) {
    const auto groups = itemGroups();
    auto groupOf = [&](const std::string& item) {
        for (std::size_t g = 0; g < groups.size(); ++g)
            if (std::find(groups[g].begin(), groups[g].end(), item) != groups[g].end()) return g;
        return groups.size();
    };
    for (const Route& route : {carRoute(), leverRoute()}) {
        std::vector<std::string> hand(groups.size());
        for (const Step& step : route.steps) {
            const std::size_t g = groupOf(step.thing);
            if (g == groups.size()) continue; // a door, a drawer, a place
            const std::string what = route.name + ": " + step.thing;
            if (step.act == Act::Take) {
                EXPECT_EQ(hand[g], "") << what << " taken with " << hand[g] << " in the hand";
                hand[g] = step.thing;
                continue;
            }
            EXPECT_EQ(hand[g], step.thing) << what << " not in the hand";
            const bool keeps = step.act == Act::Bring && step.done.has_value();
            if (!keeps) hand[g] = "";
        }
    }
}

// Every object a route names is in the level, under that id.
TEST(AutopilotRoutes, NameOnlyObjectsOfTheLevel) {
    Level level(1);
    for (const Route& route : {carRoute(), leverRoute()})
        for (const Step& step : route.steps)
            for (const std::string& id :
                 {step.thing, step.place, step.done ? step.done->id : std::string()})
                if (!id.empty()) {
                    EXPECT_NE(level.s.engine().scene()->find(id), nullptr)
                        << route.name << ": " << id;
                }
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// How long a player lives who keeps walking between the level's places and gets away from the
// siren when she hunts, over ten seeds (each run stops at seven minutes): a median of five
// minutes at least; and one who stands still in the open, over the same seeds: killed within a
// few minutes. The figures are printed.
TEST(AutopilotSurvival, AMovingPlayerLivesFiveMinutesAndAnIdleOneIsKilled) {
    constexpr double kLimit = 420.0; // enough to tell a median of five minutes
    constexpr std::uint32_t kSeeds = 10, kIdleSeeds = 10;
    std::vector<double> moving, idle;
    int drawnHunts = 0, killedInThem = 0;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        {
            Level level(seed);
            Autopilot pilot(level.s, keyboardPilot(), seed);
            ASSERT_TRUE(pilot.playIntro()) << pilot.notes();
            const double lived = pilot.wander(kLimit);
            EXPECT_TRUE(pilot.dead() || lived >= kLimit - 1.0) << seed << ": " << lived;
            moving.push_back(lived);
            drawnHunts += pilot.record().drawnHunts;
            killedInThem += pilot.record().killedInADrawnHunt ? 1 : 0;
            std::printf("[ autopilot ] seed %u: moving %.0f s%s (%d evasions, %d shelterings, %d "
                        "clown blocks)\n",
                        seed, lived, pilot.dead() ? "" : " (alive)", pilot.record().evasions,
                        pilot.record().shelterings, pilot.record().clownBlocks);
            if (std::getenv("HF_AUTOPILOT_NOTES")) std::printf("%s", pilot.notes().c_str());
        }
        if (seed <= kIdleSeeds) {
            Level level(seed);
            Autopilot pilot(level.s, keyboardPilot(), seed);
            ASSERT_TRUE(pilot.playIntro()) << pilot.notes();
            const double lived = pilot.standIdle(kLimit);
            EXPECT_TRUE(pilot.dead() || lived >= kLimit - 1.0) << seed << ": " << lived;
            idle.push_back(lived);
        }
    }
    const auto [lo, hi] = std::minmax_element(moving.begin(), moving.end());
    const auto [idleLo, idleHi] = std::minmax_element(idle.begin(), idle.end());
    std::printf("[ autopilot ] moving player lives: median %.0f s, range %.0f to %.0f s (runs end "
                "at %.0f s)\n",
                median(moving), *lo, *hi, kLimit);
    std::printf(
        "[ autopilot ] hunts set out on from beyond her sight: %d, ended in %d of the deaths\n",
        drawnHunts, killedInThem);
    std::printf(
        "[ autopilot ] idle player on the road lives: median %.0f s, range %.0f to %.0f s\n",
        median(idle), *idleLo, *idleHi);
    EXPECT_GE(median(moving), 300.0);
    EXPECT_LE(median(idle), 240.0);
}

} // namespace
} // namespace hf::testing
