// The number beside the sensitivity slider, as a player on a device with its own number settings
// finds it on the settings panel: the settings decide, whatever language the interface speaks.
#include "environment_map.h"
#include "hud_range.h"

namespace hf::testing {
namespace {

TEST(SensitivityNumber, FollowsTheDevicesNumberSettingsOnTheSettingsPanel) {
    const std::pair<test::Environment, const char*> cases[] = {
        {{{"LANG", "es_ES.UTF-8"}}, "2,5"},
        {{{"LANG", "pt_BR.UTF-8"}}, "2,5"},
        {{{"LANGUAGE", "uk:en"}, {"LANG", "en_US.UTF-8"}}, "2.5"},
        {{{"LC_NUMERIC", "C"}, {"LANG", "de_DE.UTF-8"}}, "2.5"},
        {{{"LC_ALL", "it_IT.UTF-8"}, {"LANGUAGE", "en"}}, "2,5"},
        // No number settings: the interface language's way.
        {{{"LANGUAGE", "de"}}, "2,5"},
        {{{"LANGUAGE", "ja"}, {"LANG", "C.UTF-8"}}, "2.5"},
        // Settings the culture data does not know: the interface language's way too.
        {{{"LANGUAGE", "fr"}, {"LANG", "xx_YY.UTF-8"}}, "2,5"},
    };
    for (const auto& [vars, shown] : cases) {
        auto prefs = freshPrefsFile("stored");
        Prefs(prefs.path(), nullptr).setFloat("sens", 2.5f);
        SessionOptions options;
        options.language.reset(); // the system's, as a player's own launch has it
        options.prefs = prefs.path();
        HudRange s(std::move(options), test::lookupIn(vars));
        s.play(std::string(kPastLoading) + "press escape\nwait 2\ntap settingsButton\nwait 1");
        ASSERT_TRUE(s.active("settingsPanel")) << test::described(vars);
        EXPECT_EQ(s.text("sensNumber"), shown) << test::described(vars);
    }
}

} // namespace
} // namespace hf::testing
