// Pausing and resuming the level as a player does: by "escape" and by the on-screen buttons.
#include "hud_range.h"

#include <algorithm>

namespace hf::testing {
namespace {

// What the pause hides and the resume shows again, as (object, component) pairs; an empty
// component stands for the object itself.
const std::pair<const char*, const char*> kPlayControls[] = {
    {"pauseButton", "Image"}, {"joystick", ""},        {"crosshair", "Image"},
    {"standButton", ""},      {"sitButton", ""},       {"pizzaNotice", "Text"},
    {"sitControls", ""},      {"staminaBar", "Image"}, {"staminaBack", "Image"},
    {"handsNotice", "Text"},  {"endExit", "Text"},     {"chapterRestart", "Text"},
    {"chapterTitle", "Text"}, {"mapIcon", "Image"},
};
// The items' take and drop buttons, which the items show as they are needed: the pause hides
// them all and the resume shows them all.
const char* const kItemButtons[] = {"take0", "take1", "take2", "take3", "take4", "take5",
                                    "drop0", "drop1", "drop2", "drop3", "drop4", "drop5"};

void expectPlayControls(HudRange& s, bool shown, const std::string& when) {
    const auto d = s.dump();
    for (const auto& [id, type] : kPlayControls) {
        const bool on = *type ? dumpedField(d, id, type, "enabled").get<bool>()
                              : dumpedObject(d, id)->at("activeSelf").get<bool>();
        EXPECT_EQ(on, shown) << id << " " << type << " " << when;
    }
}

void expectItemButtons(HudRange& s, bool shown, const std::string& when) {
    const auto d = s.dump();
    for (const char* id : kItemButtons) EXPECT_EQ(dumpedActive(d, id), shown) << id << " " << when;
}

enum class Way { Key, Button };

std::string pauseBy(Way way) {
    return way == Way::Key ? "press escape\nwait 1" : "tap pauseButton\nwait 1";
}
std::string resumeBy(Way way) {
    return way == Way::Key ? "press escape\nwait 1" : "tap continueButton\nwait 1";
}

TEST(Pause, PausesAndResumesByKeyAndByButton) {
    for (Way pause : {Way::Key, Way::Button}) {
        for (Way resume : {Way::Key, Way::Button}) {
            const std::string label = std::string(pause == Way::Key ? "key" : "button") + "/" +
                                      (resume == Way::Key ? "key" : "button");
            HudRange s;
            s.play(kPastLoading);
            s.controller().coursor = true;
            expectPlayControls(s, true, "before, " + label);

            s.play(pauseBy(pause));
            EXPECT_TRUE(s.active("pausePanel")) << label;
            EXPECT_EQ(s.engine().time().timeScale, 0.0f) << label;
            // Only the key shows the cursor; the button leaves it to whoever set it.
            EXPECT_EQ(s.controller().coursor, pause == Way::Button) << label;
            EXPECT_FALSE(s.hud().sitPC) << "sitPC follows one frame late, " << label;
            expectPlayControls(s, false, "paused, " + label);
            expectItemButtons(s, false, "paused, " + label);
            s.play("wait 1");
            EXPECT_TRUE(s.hud().sitPC) << label;

            s.play(resumeBy(resume));
            EXPECT_FALSE(s.active("pausePanel")) << label;
            EXPECT_EQ(s.engine().time().timeScale, 1.0f) << label;
            EXPECT_TRUE(s.controller().coursor) << label;
            EXPECT_TRUE(s.hud().sitPC) << "sitPC follows one frame late, " << label;
            expectPlayControls(s, true, "resumed, " + label);
            expectItemButtons(s, true, "resumed, " + label);
            s.play("wait 1");
            EXPECT_FALSE(s.hud().sitPC) << label;
        }
    }
}

TEST(Pause, EscapeOnTheSettingsPanelResumesAndClosesIt) {
    HudRange s;
    s.play(std::string(kPastLoading) + "press escape\nwait 2\ntap settingsButton\nwait 1");
    EXPECT_TRUE(s.active("settingsPanel"));
    EXPECT_FALSE(s.active("pausePanel"));
    s.play("tap backButton\nwait 1");
    EXPECT_FALSE(s.active("settingsPanel"));
    EXPECT_TRUE(s.active("pausePanel"));
    s.play("tap settingsButton\nwait 1\npress escape\nwait 1");
    EXPECT_FALSE(s.active("settingsPanel"));
    EXPECT_FALSE(s.active("pausePanel"));
    EXPECT_EQ(s.engine().time().timeScale, 1.0f);
}

TEST(Pause, TheOpenMapAndItsIconStayHiddenAfterResuming) {
    HudRange s;
    s.play(kPastLoading);
    // As the phone map leaves them while it is open.
    s.object("mapView").setActive(true);
    s.object("mapIconOpen").get<Image>()->setEnabled(true);
    s.object("joystickHandle").transform().setLocalPosition({40, -25, 0});
    s.play("press escape\nwait 2\npress escape\nwait 1");
    EXPECT_FALSE(s.active("mapView"));
    EXPECT_FALSE(s.enabled("mapIconOpen", "Image"));
    EXPECT_TRUE(s.enabled("mapIcon", "Image"));
    const Vec3 handle = s.object("joystickHandle").transform().localPosition();
    EXPECT_EQ(handle, Vec3(1, 0, 0));
}

TEST(Pause, ThePanelsExitQuitsTheGame) {
    HudRange s;
    s.play(std::string(kPastLoading) + "press escape\nwait 2\ntap exitButton\nwait 1");
    EXPECT_TRUE(s.dump()["quit"].get<bool>());
    const auto lines = s.engine().log().all();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Выход"), lines.end());
}

TEST(Pause, MarkerStaysHighAboveThePlayer) {
    HudRange s;
    s.play(std::string(kPastLoading) + "hold w\nwait 30\nrelease w\nwait 60");
    const auto d = s.dump();
    const auto& player = (*dumpedObject(d, "player"))["position"];
    const auto& marker = (*dumpedObject(d, "mapMarker"))["position"];
    EXPECT_NEAR(marker[0].get<double>(), player[0].get<double>(), 1e-4);
    EXPECT_NEAR(marker[1].get<double>(), 180.0, 1e-4);
    EXPECT_NEAR(marker[2].get<double>(), player[2].get<double>(), 1e-4);
}

} // namespace
} // namespace hf::testing

namespace hf::testing {
namespace {

// The range's stand-in for the death screen, shown as the siren shows it: neither the key nor
// the button pauses over it, and the HUD's controls hide under it.
TEST(Pause, StaysShutOverTheDeathScreen) {
    HudRange s;
    s.play(kPastLoading);
    s.object("deathScreen").setActive(true);
    s.play("wait 1");
    EXPECT_FALSE(s.object("pauseButton").activeSelf());
    EXPECT_FALSE(s.object("joystick").activeSelf());
    for (const char* input : {"press escape\nwait 3", "tap pauseButton\nwait 3"}) {
        s.play(input);
        EXPECT_FALSE(s.active("pausePanel")) << input;
        EXPECT_EQ(s.engine().time().timeScale, 1.0f) << input;
    }
    s.hud().PauseOn(); // whatever calls it
    EXPECT_FALSE(s.active("pausePanel"));
}

} // namespace
} // namespace hf::testing
