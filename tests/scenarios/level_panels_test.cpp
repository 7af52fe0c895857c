// The level's panels as a player meets them: the rules that come up alone once the intro ends on a
// device that has not seen them, the HUD's controls that hide under every full panel, and the
// pause and the map that stay shut over the death and chapter-end screens.
#include "session.h"

#include "hud/pause_script.h"

#include <functional>

namespace hf::testing {
namespace {

// 17 s of intro at 60 frames a second, and the frame that hands over to the player.
constexpr int kIntroFrames = 1021;
constexpr float kStandingY = 1.52f;

// The HUD's controls that a full panel hides.
const char* const kControls[] = {
    "ui/runButton", "ui/sitBack",     "ui/sitButton",    "ui/standButton", "ui/pauseButton",
    "ui/mapIcon",   "ui/phoneOnIcon", "ui/phoneOffIcon", "ui/joystick",    "ui/lookArea"};

bool active(Session& s, const std::string& id) { return dumpedActive(s.dump(), id); }

// Each control's own switch, so that a hidden control reads as hidden whatever its parent does.
void expectControls(Session& s, bool shown, const std::string& when) {
    const nlohmann::json d = s.dump();
    for (const char* id : kControls)
        EXPECT_EQ(dumpedObject(d, id)->at("activeSelf").get<bool>(), shown) << id << ", " << when;
}

// Plays until `done` holds or `seconds` have gone; whether it came to hold.
bool playUntil(Session& s, double seconds, const std::function<bool()>& done) {
    for (long long i = 0, n = s.framesIn(seconds); i < n; ++i) {
        if (done()) return true;
        s.frames(1);
    }
    return done();
}

bool rulesAlone(Session& s) {
    const nlohmann::json d = s.dump();
    return dumpedActive(d, "ui/rulesBox") && !dumpedActive(d, "ui/pauseBox") &&
           s.engine().time().timeScale == 0.0f;
}

// ---- the rules ----

TEST(LevelRules, ComeUpAloneWhenTheIntroEndsPausedWithTheirContinueAndTheCursor) {
    Session s;
    s.open("test 2");
    s.frames(kIntroFrames);
    ASSERT_TRUE(active(s, "player"));
    EXPECT_FALSE(active(s, "ui/pausePanel")) << "not during the intro";
    // The frame after the HUD appears.
    s.frames(1);
    EXPECT_TRUE(rulesAlone(s));
    EXPECT_EQ(s.engine().prefs().getFloat(pauseScript::kRulesKey), 1.0f);
    // Centred while alone.
    EXPECT_EQ(s.object("ui/rulesBox").transform().localPosition().x, 0.0f);
    expectControls(s, false, "under the rules");
    // Paused as under the pause panel: the joystick moves nothing.
    const Vec3 before = s.object("player").transform().position();
    s.play("joystick 0 1\nwait 30\njoystick off");
    EXPECT_EQ(s.object("player").transform().position(), before);
    EXPECT_TRUE(s.engine().input().cursorVisible());

    s.play("tap ui/rulesContinue\nwait 2");
    EXPECT_FALSE(active(s, "ui/pausePanel"));
    EXPECT_EQ(s.engine().time().timeScale, 1.0f);
    EXPECT_FALSE(s.engine().input().cursorVisible());
    expectControls(s, true, "after the rules");
    // The next pause shows both pages, each where the scene put it.
    s.play("press escape\nwait 2");
    EXPECT_TRUE(active(s, "ui/pauseBox"));
    EXPECT_TRUE(active(s, "ui/rulesBox"));
    EXPECT_EQ(s.object("ui/rulesBox").transform().localPosition().x, 250.0f);
}

TEST(LevelRules, EscapeResumesFromTheRulesAsFromThePause) {
    Session s;
    s.open("test 2");
    s.frames(kIntroFrames + 2);
    ASSERT_TRUE(rulesAlone(s));
    s.play("press escape\nwait 2");
    EXPECT_FALSE(active(s, "ui/pausePanel"));
    EXPECT_EQ(s.engine().time().timeScale, 1.0f);
}

// Once per device: not on a restart, nor in a second game on the same preferences; a wipe
// clears the record with the rest, and the next start shows them again.
TEST(LevelRules, ShowOncePerDeviceAndAgainAfterAWipe) {
    const auto prefs = freshPrefsFile("level_rules_once");
    auto firstFrameAfterTheIntro = [](Session& s) {
        s.open("test 2");
        s.frames(kIntroFrames + 1);
        return rulesAlone(s);
    };
    {
        Session s("en", prefs.path());
        ASSERT_TRUE(firstFrameAfterTheIntro(s)) << "first start";
        s.play("tap ui/rulesContinue\nwait 2");
        EXPECT_FALSE(firstFrameAfterTheIntro(s)) << "restart";
        EXPECT_FALSE(active(s, "ui/pausePanel"));
    }
    {
        Session s("en", prefs.path());
        EXPECT_FALSE(firstFrameAfterTheIntro(s)) << "second game";
        // A wipe mid-play brings nothing up now...
        s.play("press p\nwait 2");
        EXPECT_FALSE(active(s, "ui/pausePanel")) << "after the wipe, same start";
        // ... and the next start shows them again.
        EXPECT_TRUE(firstFrameAfterTheIntro(s)) << "after a wipe";
    }
}

// ---- the HUD's controls under the full panels ----

struct CoverCase {
    const char* name;
    const char* open;
    const char* panel;
    const char* close;
};

const CoverCase kCovers[] = {
    {"pauseByKey", "press escape\nwait 2", "ui/pausePanel", "press escape\nwait 2"},
    {"pauseByButton", "tap ui/pauseButton\nwait 2", "ui/pausePanel",
     "tap ui/continueButton\nwait 2"},
    {"settings", "tap ui/pauseButton\nwait 2\ntap ui/settingsButton\nwait 2", "ui/settingsPanel",
     "tap ui/backButton\nwait 2\ntap ui/continueButton\nwait 2"},
    {"mapByKey", "press tab\nwait 2", "ui/mapView", "press tab\nwait 2"},
    {"advertQuestion", "tap ui/mapIcon\nwait 2", "ui/adsQuestion", "tap ui/adsNo\nwait 2"},
    {"mapAfterYes", "tap ui/mapIcon\nwait 2\ntap ui/adsYes\nwait 2", "ui/mapView",
     "tap ui/mapCloseIcon\nwait 2"},
};

class LevelCover : public ::testing::TestWithParam<CoverCase> {};

TEST_P(LevelCover, HidesTheControlsWhileUpAndBringsThemBack) {
    const CoverCase& c = GetParam();
    Session s;
    s.open("test 2");
    s.engine().prefs().setFloat(pauseScript::kRulesKey, 1); // the rules seen before
    s.frames(kIntroFrames);
    expectControls(s, true, "before");
    s.play(c.open);
    ASSERT_TRUE(active(s, c.panel));
    expectControls(s, false, std::string("under ") + c.panel);
    s.play(c.close);
    EXPECT_FALSE(active(s, c.panel));
    expectControls(s, true, "after");
}

INSTANTIATE_TEST_SUITE_P(Level, LevelCover, ::testing::ValuesIn(kCovers), [](const auto& info) {
    return std::string(info.param.name);
});

// ---- no pause and no map over the death and chapter-end screens ----

class LevelEndScreens : public ::testing::Test {
protected:
    void SetUp() override {
        s.open("test 2");
        s.engine().prefs().setFloat(pauseScript::kRulesKey, 1);
        s.frames(kIntroFrames);
        ASSERT_TRUE(active(s, "player"));
    }
    void standAt(float x, float z) {
        s.object("player").transform().setPosition({x, kStandingY, z});
        s.frames(2);
    }
    // Right beside the siren, which seizes and kills at once.
    void die() {
        const Vec3 siren = s.object("siren").transform().position();
        standAt(siren.x + 3.0f, siren.z);
        ASSERT_TRUE(playUntil(s, 5.0, [&] { return active(s, "ui/deathPanel"); }));
        s.frames(1); // shown by a routine, after the frame's scripts
    }
    // The second way out: the second canister into the generator, then the lever.
    void endTheChapter() {
        const Vec3 canister = s.object("canistra2").transform().position();
        // Down in the hut's basement, where it lies.
        s.object("player").transform().setPosition(
            {canister.x + 0.5f, canister.y + 1.44f, canister.z});
        s.frames(2);
        s.play("tap ui/canistra2Take\nwait 2");
        const Vec3 generator = s.object("genShed/generator").transform().position();
        standAt(generator.x - 2.5f, generator.z);
        const Vec3 lever = s.object("river/lever").transform().position();
        standAt(lever.x, lever.z - 1.5f);
        s.play("tap ui/leverButton\nwait 1");
        ASSERT_TRUE(playUntil(s, 10.0, [&] { return active(s, "ui/closingScreen"); }));
    }
    // Every way a player asks for the pause or the map, one after another.
    void askForThePauseAndTheMap(const std::string& screen) {
        const float timeScale = s.engine().time().timeScale;
        for (const char* input : {"press escape\nwait 3", "press tab\nwait 3", "press m\nwait 3",
                                  "tap ui/pauseButton\nwait 3", "tap ui/mapIcon\nwait 3"}) {
            s.play(input);
            const nlohmann::json d = s.dump();
            EXPECT_FALSE(dumpedActive(d, "ui/pausePanel")) << input << " over " << screen;
            EXPECT_FALSE(dumpedActive(d, "ui/mapView")) << input << " over " << screen;
            EXPECT_FALSE(dumpedActive(d, "ui/adsQuestion")) << input << " over " << screen;
            EXPECT_EQ(s.engine().time().timeScale, timeScale) << input << " over " << screen;
            EXPECT_TRUE(dumpedActive(d, screen)) << input;
        }
    }

    Session s;
};

TEST_F(LevelEndScreens, TheDeathScreenKeepsThePauseAndTheMapShutAndTheControlsHidden) {
    die();
    expectControls(s, false, "under the death screen");
    askForThePauseAndTheMap("ui/deathPanel");
    // Its own controls still work: the restart loads the level again.
    s.play("tap ui/deathRestart\nwait 2");
    s.playSeconds(2.6);
    EXPECT_FALSE(active(s, "ui/deathPanel"));
}

TEST_F(LevelEndScreens, TheChapterEndScreenKeepsThePauseAndTheMapShut) {
    endTheChapter();
    askForThePauseAndTheMap("ui/closingScreen");
    s.play("tap ui/endRestart\nwait 2");
    EXPECT_TRUE(active(s, "ui/restartLoading"));
}

} // namespace
} // namespace hf::testing
