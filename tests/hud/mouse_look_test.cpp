// The settings panel's mouse-look switch as a player uses it: it stores the integer key the
// desktop reads (1 on, 0 off; missing reads as on), shows its state in the system language and
// keeps it in the next game on the same preferences.
#include "hud_range.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace hf::testing {
namespace {

const char* const kToSettings = "tap pauseButton\nwait 2\ntap settingsButton\nwait 2\n";

nlohmann::json storedPrefs(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(MouseLook, TheSwitchWritesTheKeyAndKeepsItInTheNextGame) {
    const auto prefs = freshPrefsFile("mouse_look_switch");
    {
        HudRange s("en", prefs.path());
        s.play(std::string(kPastLoading) + kToSettings);
        EXPECT_FALSE(s.engine().prefs().hasKey(pauseScript::kMouseLookKey)) << "missing: on";
        EXPECT_EQ(s.text("mouseLookButton"), "On");
        s.play("tap mouseLookButton\nwait 2");
        EXPECT_EQ(s.text("mouseLookButton"), "Off");
        EXPECT_EQ(s.engine().prefs().getFloat(pauseScript::kMouseLookKey, -1), 0.0f);
    }
    // On disk as the integer the desktop reads.
    EXPECT_EQ(storedPrefs(prefs.path()).value(pauseScript::kMouseLookKey, -1), 0);
    {
        HudRange s("en", prefs.path());
        s.play("wait 1");
        EXPECT_EQ(s.text("mouseLookButton"), "Off") << "a second game";
        s.play(std::string(kPastLoading) + kToSettings + "tap mouseLookButton\nwait 2");
        EXPECT_EQ(s.text("mouseLookButton"), "On");
        EXPECT_EQ(s.engine().prefs().getFloat(pauseScript::kMouseLookKey, -1), 1.0f);
    }
    EXPECT_EQ(storedPrefs(prefs.path()).value(pauseScript::kMouseLookKey, -1), 1);
}

TEST(MouseLook, AWipeShowsItOnAgain) {
    HudRange s;
    s.play(std::string(kPastLoading) + kToSettings + "tap mouseLookButton\nwait 2");
    ASSERT_EQ(s.text("mouseLookButton"), "Off");
    s.play("press p\nwait 2");
    EXPECT_FALSE(s.engine().prefs().hasKey(pauseScript::kMouseLookKey));
    EXPECT_EQ(s.text("mouseLookButton"), "On");
}

TEST(MouseLook, ItsLabelAndStatesFollowTheLanguage) {
    for (TextSet set : kTextSets) {
        const char* code[] = {"en", "ru", "de", "fr", "pl", "ja", "ko"};
        HudRange s(code[static_cast<int>(set)]);
        s.play(std::string(kPastLoading) + kToSettings);
        EXPECT_EQ(s.text("mouseLookLabel"),
                  kLevelTexts[rowOf(kLevelTexts, "mouseLookLabel")].words.in(set));
        EXPECT_EQ(s.text("mouseLookButton"), kOnWords.in(set));
        s.play("tap mouseLookButton\nwait 2");
        EXPECT_EQ(s.text("mouseLookButton"), kOffWords.in(set));
    }
}

} // namespace
} // namespace hf::testing
