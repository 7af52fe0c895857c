// The level's enemies as a player meets them: the siren that patrols, sees the player across the
// open field, closes in, seizes and kills them, and comes back with the level when the death
// screen restarts it; the clown that chases a player into a safe zone and stops beside them; and
// the navigation mesh that a second start of the level takes from the cache.
#include "level_session.h"

#include "enemies/ai_sirenna.h"
#include "hud/pause_script.h"
#include "platform/physics/character_controller.h"
#include "temp_folder.h"
#include "world/zamok.h"

#include <cstdlib>
#include <optional>

namespace hf::testing {
namespace {

float flatDistance(Vec3 a, Vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

class LevelEnemies : public LevelSession {
protected:
    // Plays until `done` holds or `seconds` have gone; whether it came to hold.
    bool playUntil(double seconds, const std::function<bool()>& done) {
        for (long long i = 0, n = s.framesIn(seconds); i < n; ++i) {
            if (done()) return true;
            s.frames(1);
        }
        return done();
    }

    // From standing in the open 28 units in front of the siren to the death screen.
    void dieToTheSiren() {
        const Vec3 ahead = s.object("siren").transform().forward();
        const Vec3 spot = at("siren") + 28.0f * glm::normalize(Vec3(ahead.x, 0.0f, ahead.z));
        standAt(spot.x, spot.z);
        ASSERT_TRUE(playUntil(0.5, [&] { return field<int>("siren", "Ai_Sirenna", "Road") == 0; }))
            << "the siren did not see the player";
        // A chase at its own pace, once under way: faster than the player walks, slower than
        // they run.
        s.playSeconds(1.0);
        const float before = field<float>("siren", "Ai_Sirenna", "dist");
        s.playSeconds(1.0);
        const float after = field<float>("siren", "Ai_Sirenna", "dist");
        EXPECT_GT(before - after, 3.7f);
        EXPECT_LT(before - after, 7.0f);

        ASSERT_TRUE(playUntil(6.0, [&] {
            return field<bool>("player", "crimmer_script", "screamer");
        })) << "the siren never came within 7 units";
        s.frames(1);
        EXPECT_TRUE(active("ui/seizePanel"));
        EXPECT_FALSE(field<bool>("ui/sitButton", "Image", "enabled"));
        EXPECT_FALSE(field<bool>("ui/standButton", "Image", "enabled"));
        EXPECT_TRUE(field<bool>("ui/sitLocked", "Image", "enabled"));
        EXPECT_EQ(field<nlohmann::json>("siren", "Animator", "controller")["state"], "stop");
        EXPECT_TRUE(field<bool>("heartbeat", "AudioSource", "playing"));
        EXPECT_GT(s.dump()["materials"]["glitch"]["color"][3].get<double>(), 0.0);

        ASSERT_TRUE(playUntil(2.0, [&] { return !field<bool>("siren", "NavAgent", "enabled"); }))
            << "the siren never stopped within 6 units";
        EXPECT_LT(field<float>("siren", "Ai_Sirenna", "dist"), 6.0f);
        s.playSeconds(1.0);
        EXPECT_EQ(field<int>("siren", "Ai_Sirenna", "deathBool"), 2);
        EXPECT_TRUE(field<bool>("heartbeat", "AudioSource", "mute"));
        EXPECT_TRUE(field<bool>("siren", "AudioSource", "mute"));
        EXPECT_EQ(field<nlohmann::json>("camera", "Animator", "controller")["state"], "dead");
        EXPECT_FALSE(active("ui/deathPanel"));
        s.playSeconds(2.0);
        EXPECT_TRUE(active("ui/deathPanel"));
        EXPECT_TRUE(s.engine().input().cursorVisible());
    }
};

// From the start the siren makes for tree4 across the north field, and stands there when the
// player appears.
TEST_F(LevelEnemies, TheSirenHasWalkedToItsFirstPatrolTreeWhenThePlayerAppears) {
    EXPECT_EQ(field<int>("siren", "Ai_Sirenna", "Road"), 4);
    EXPECT_LT(flatDistance(at("siren"), at("tree4")), 2.5f);
    // Far from the player at the road: nothing of it reaches the screen yet.
    EXPECT_GT(field<float>("siren", "Ai_Sirenna", "dist"), 35.0f);
    EXPECT_EQ(s.dump()["materials"]["glitch"]["color"][3], 0);
    EXPECT_FALSE(active("ui/seizePanel"));
}

TEST_F(LevelEnemies, TheSirenKillsAPlayerSeenAcrossTheFieldAndRestartBringsItBackToTree4) {
    dieToTheSiren();
    if (HasFatalFailure()) return;

    // The death screen's restart loads the level afresh, the siren back on its way to tree4.
    s.play("tap ui/deathRestart\nwait 2");
    s.playSeconds(2.6);
    EXPECT_EQ(s.engine().sceneManager().activeSceneName(), "test 2");
    EXPECT_FALSE(active("ui/deathPanel"));
    EXPECT_FALSE(active("ui/seizePanel"));
    EXPECT_EQ(field<int>("siren", "Ai_Sirenna", "Road"), 4);
    EXPECT_EQ(field<int>("siren", "Ai_Sirenna", "deathBool"), 0);
    EXPECT_EQ(field<float>("siren", "Ai_Sirenna", "RangeDist"), 35.0f);
    EXPECT_TRUE(field<bool>("siren", "NavAgent", "enabled"));
    s.frames(kLevelIntroFrames);
    ASSERT_TRUE(active("player"));
    EXPECT_LT(flatDistance(at("siren"), at("tree4")), 2.5f);
    EXPECT_FALSE(field<bool>("player", "crimmer_script", "screamer"));
}

TEST_F(LevelEnemies, TheDeathScreensExitQuitsTheGame) {
    dieToTheSiren();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(s.dump()["quit"].get<bool>());
    s.play("tap ui/deathExit\nwait 1");
    EXPECT_TRUE(s.dump()["quit"].get<bool>());
}

// Seen at the open front door, the player runs for the safe room; the clown follows them in and
// stops beside them, and takes up the chase again once they step out into the hall.
TEST_F(LevelEnemies, TheClownChasesIntoTheSafeRoomStopsBesideThePlayerAndResumesOutside) {
    const Vec3 leaf = at("house/frontDoorLeaf");
    s.script<zamok>("house/padlock").openzamok = true;
    standAt(leaf.x + 1.6f, leaf.z);
    s.play("tap ui/frontDoorButton\nwait 1");
    ASSERT_TRUE(dumpedField(s.dump(), "house/frontDoor", "openDoor", "open").get<bool>());
    ASSERT_TRUE(playUntil(0.5, [&] { return field<bool>("clown", "ai_clown", "startRun"); }))
        << "the clown did not see the player";
    const Vec3 inside = at("house/safeRoom");
    standAt(inside.x, inside.z);
    EXPECT_TRUE(field<bool>("clown", "ai_clown", "save"));
    ASSERT_TRUE(playUntil(10.0, [&] { return field<float>("clown", "ai_clown", "dist") <= 3.0f; }))
        << "the clown never came near";
    s.frames(2);
    EXPECT_FALSE(field<bool>("clown", "ai_clown", "startRun"));
    EXPECT_FALSE(field<bool>("clown", "NavAgent", "enabled"));
    const Vec3 braked = at("clown");
    s.playSeconds(2.0);
    EXPECT_LT(glm::distance(at("clown"), braked), 0.05f);
    EXPECT_LE(field<float>("clown", "ai_clown", "dist"), 3.0f);

    // Out of the room into the hall: no longer safe, seen at once, chased again.
    const Vec3 doorway = at("house/safeRoomLintel");
    standAt(doorway.x + 2.0f, doorway.z);
    EXPECT_FALSE(field<bool>("clown", "ai_clown", "save"));
    ASSERT_TRUE(playUntil(0.5, [&] { return field<bool>("clown", "ai_clown", "startRun"); }));
    s.playSeconds(0.5);
    EXPECT_TRUE(field<bool>("clown", "NavAgent", "enabled"));
}

// The generator shed is a safe zone too.
TEST_F(LevelEnemies, TheGeneratorShedIsASafeZone) {
    const Vec3 shed = at("genShed/zone");
    standAt(shed.x, shed.z);
    EXPECT_TRUE(field<bool>("clown", "ai_clown", "save"));
    standAt(shed.x, shed.z - 6.0f);
    EXPECT_FALSE(field<bool>("clown", "ai_clown", "save"));
}

// The crawl space under the hut's porch, open to the north behind the hut: too low to walk into
// standing; a sitting player crawls in, is kept down there, and the siren at tree4, in range and
// looking their way, does not see them through the porch's skirt.
TEST_F(LevelEnemies, ASittingPlayerCrawlsUnderThePorchIsKeptDownAndHiddenFromTheSiren) {
    const Vec3 crawl = at("hut/crawlSpace");
    const float opening = crawl.z + 2.3f; // the open north side
    auto& body = s.object("player").transform();
    const auto height = [&] { return s.object("player").get<CharacterController>()->height(); };
    standAt(crawl.x, opening + 2.0f);
    // The joystick that walks south, into the crawl space, whichever way the player faces.
    const Vec3 south(0, 0, -1);
    const std::string intoIt = "joystick " + std::to_string(glm::dot(south, body.right())) + " " +
                               std::to_string(glm::dot(south, body.forward()));
    s.play(intoIt + "\nwait 120\njoystick off\nwait 1");
    EXPECT_FALSE(field<bool>("player", "SitScript", "bunker"));
    EXPECT_GT(body.position().z, opening);

    s.play("press c\nwait 60");
    EXPECT_LT(height(), 1.6f);
    s.play(intoIt + "\nwait 150\njoystick off\nwait 1");
    ASSERT_LT(body.position().z, opening - 1.0f);
    EXPECT_TRUE(field<bool>("player", "SitScript", "bunker"));
    EXPECT_LT(height(), 1.2f);
    s.play("press c\nwait 60"); // standing up is refused down here
    EXPECT_LT(height(), 1.2f);

    EXPECT_LT(field<float>("siren", "Ai_Sirenna", "dist"), 35.0f);
    EXPECT_LT(field<float>("siren", "Ai_Sirenna", "angle"), 160.0f);
    EXPECT_EQ(field<int>("siren", "Ai_Sirenna", "Road"), 4);
    EXPECT_FALSE(field<bool>("player", "crimmer_script", "screamer"));
}

// The crawl space has a second way out: a sitting player who went in from the north crawls on
// out of its south side, away from a siren waiting by the opening.
TEST_F(LevelEnemies, TheCrawlSpaceCanBeLeftByItsFarSide) {
    const Vec3 crawl = at("hut/crawlSpace");
    const float opening = crawl.z + 2.3f;
    auto& body = s.object("player").transform();
    standAt(crawl.x, opening + 2.0f);
    const Vec3 south(0, 0, -1);
    const std::string towardsSouth = "joystick " + std::to_string(glm::dot(south, body.right())) +
                                     " " + std::to_string(glm::dot(south, body.forward()));
    s.play("press c\nwait 60");
    s.play(towardsSouth + "\nwait 150\njoystick off\nwait 1");
    ASSERT_TRUE(field<bool>("player", "SitScript", "bunker"));
    s.play(towardsSouth + "\nwait 240\njoystick off\nwait 1");
    EXPECT_LT(body.position().z, crawl.z - 3.0f);
    EXPECT_FALSE(field<bool>("player", "SitScript", "bunker"));
}

// A hay barn is a shelter: with its doors shut, a player in its middle is beyond the siren's
// close range from wherever she can stand outside, so a hunt brings her to its wall, where she
// waits, and ends with the player alive.
TEST_F(LevelEnemies, AHuntingSirenWaitsOutsideAShutHayBarnBeyondHerCloseRange) {
    for (const char* door : {"hayBarnWest/doorSouth", "hayBarnWest/doorNorth"})
        ASSERT_FALSE(field<bool>(door, "openDoor", "open")) << door;
    const Vec3 middle = at("hayBarnWest/plan");
    standAt(middle.x, middle.z);
    auto* siren = s.engine().scene()->findAll<Ai_Sirenna>().front();
    siren->Road = 0; // a hunt drawn, as one in seven of her draws are
    siren->second = 0;
    float nearest = 1e9f;
    ASSERT_FALSE(playUntil(29.0, [&] {
        nearest = std::min(nearest, siren->dist);
        return field<bool>("player", "crimmer_script", "screamer");
    }));
    EXPECT_GT(nearest, 10.0f);
    EXPECT_LT(nearest, 15.0f) << "she never came to the barn";
    EXPECT_EQ(field<float>("siren", "Ai_Sirenna", "RangeDist"), 35.0f); // never close enough
}

// The same level started twice with one cache folder: the first start builds the mesh and keeps
// it, the second reads it back instead of building.
// Her tread comes from where she walks, a footfall a stride, and stops when she stands: she walks
// to tree4 while the intro plays and waits there for the player.
TEST(SirenTread, SoundsAStrideAtATimeAsSheWalksAndNotAsSheStands) {
    Session s;
    s.open("test 2");
    GameObject& siren = s.object("siren");
    float walked = 0;
    Vec3 last = siren.transform().position();
    auto watch = [&](double seconds) {
        for (long long i = 0, n = s.framesIn(seconds); i < n; ++i) {
            s.frames(1);
            const Vec3 now = siren.transform().position();
            walked += flatDistance(now, last);
            last = now;
        }
        return dumpedField(s.dump(), "sirenFeet", "AgentSteps", "footfalls").get<int>();
    };
    const int steps = watch(4.0);
    ASSERT_GT(walked, 10.0f) << "she did not walk";
    EXPECT_NEAR(steps, walked / 2.2f, 1.0f) << walked << " m walked";
    EXPECT_GT(s.object("sirenFeet").get<AudioSource>()->oneShotCount(), 0u);
    const int arrived = watch(6.0); // she reaches tree4
    ASSERT_LT(flatDistance(siren.transform().position(), s.object("tree4").transform().position()),
              2.5f);
    const float there = walked;
    EXPECT_EQ(watch(4.0), arrived) << "footfalls while she stood";
    EXPECT_LT(walked - there, 0.5f) << "she kept walking";
}

TEST(LevelNavigationCache, ASecondStartOfTheLevelUsesTheCachedMesh) {
    test::TempFolder cache("level_nav_cache");
    const char* previous = std::getenv("XDG_CACHE_HOME");
    const std::optional<std::string> saved =
        previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
    auto startLog = [] {
        Session s;
        s.open("test 2");
        s.frames(2);
        return s.engine().log().all();
    };
    auto has = [](const std::vector<std::string>& log, const std::string& start) {
        for (const auto& line : log)
            if (line.rfind(start, 0) == 0) return true;
        return false;
    };
    const auto first = startLog();
    const auto second = startLog();
    if (saved)
        setenv("XDG_CACHE_HOME", saved->c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
    EXPECT_TRUE(has(first, "NAV: mesh built"));
    EXPECT_FALSE(has(first, "NAV: mesh from cache"));
    EXPECT_TRUE(has(second, "NAV: mesh from cache"));
    EXPECT_FALSE(has(second, "NAV: mesh built"));
}

} // namespace
} // namespace hf::testing
