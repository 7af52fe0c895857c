// The level's two utility keys: "p" wipes every stored preference, "j" asks for a screenshot.
#include "hud_range.h"

#include <algorithm>

namespace hf::testing {
namespace {

// Plays the two keys through scripted sessions and judges them by the log, the stored preferences
// and the screen. The wipe test runs three sessions over one preferences file, so what one leaves
// behind decides what the next shows. Log lines are compared whole, so a partial match does not
// count.
bool logged(Session& s, const std::string& line) {
    const auto lines = s.engine().log().all();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(WipeKey, WipesEveryPreferenceSoTheStartScreenShowsOnTheNextLaunch) {
    auto prefs = freshPrefsFile("wipe");
    {
        // Scoped so that this session is gone before the next one opens the same file.
        Session menu("en", prefs);
        menu.open("menu");
        menu.play("wait 1\npress return\nwait 2");
        ASSERT_FALSE(dumpedActive(menu.dump(), "startScreen"));
    }
    {
        HudRange s("en", prefs.path());
        s.play("wait 1");
        ASSERT_TRUE(s.engine().prefs().hasKey("save"));
        // Differs from the default 5, so the reset to 5 below can be seen.
        s.slider().setValue(8.0f);
        s.play("press p\nwait 1");
        // Read when the key comes up, a frame after it went down.
        EXPECT_TRUE(s.engine().prefs().hasKey("save"));
        EXPECT_FALSE(logged(s, "сборс"));
        s.play("wait 1");
        EXPECT_TRUE(logged(s, "сборс"));
        EXPECT_FALSE(s.engine().prefs().hasKey("save"));
        EXPECT_FALSE(s.engine().prefs().hasKey("sens"));
        EXPECT_FLOAT_EQ(s.slider().value(), 5.0f);
        s.play("wait 1");
        // One frame after the wipe the slider's default is stored again, so "sens" comes back
        // while the start screen still shows next time.
        EXPECT_FLOAT_EQ(s.engine().prefs().getFloat("sens", -1), 5.0f);
    }
    Session next("en", prefs);
    next.open("menu");
    next.play("wait 1");
    EXPECT_TRUE(dumpedActive(next.dump(), "startScreen"));
}

TEST(ScreenshotKey, WithoutAScreenSaysSoAndPlaysOn) {
    // Compared before and after, since a scene.png may already lie in the working directory.
    const bool existedBefore = std::filesystem::exists("scene.png");
    HudRange s;
    s.play("wait 2\npress j\nwait 2");
    EXPECT_TRUE(logged(s, "SCREENSHOT: no screen to capture in this run; scene.png not saved"));
    EXPECT_EQ(std::filesystem::exists("scene.png"), existedBefore) << "never the current folder";
    s.play("press escape\nwait 1");
    EXPECT_TRUE(s.active("pausePanel"));
}

} // namespace
} // namespace hf::testing
