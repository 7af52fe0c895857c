// The level's loading overlay: 7.5 s of game time with its percentages, standing still while the
// game is paused.
#include "hud_range.h"

namespace hf::testing {
namespace {

TEST(LoadingOverlay, CountsUpAndGoesAfterSevenAndAHalfSeconds) {
    struct Step {
        double at; // game seconds since the scene started
        const char* shown;
        bool overlay;
    };
    HudRange s;
    double now = 0;
    for (const Step step :
         {Step{0.3, "", true}, Step{0.5, "95%", true}, Step{2.3, "95%", true},
          Step{2.5, "97%", true}, Step{2.8, "98%", true}, Step{6.1, "98%", true},
          Step{6.3, "99%", true}, Step{7.4, "99%", true}, Step{7.6, "99%", false}}) {
        s.playSeconds(step.at - now);
        now = step.at;
        EXPECT_EQ(s.text("loadingPercent"), step.shown) << step.at << " s";
        EXPECT_EQ(s.active("loadingOverlay"), step.overlay) << step.at << " s";
        // The player's animator behind the overlay runs exactly as long as it shows.
        EXPECT_EQ(s.enabled("wakeUp", "Animator"), step.overlay) << step.at << " s";
    }
}

TEST(LoadingOverlay, StandsStillWhilePaused) {
    HudRange s;
    s.play("wait 60\npress escape\nwait 1");
    const double pausedAt = s.dump()["time"].get<double>();
    s.playSeconds(10);
    EXPECT_EQ(s.dump()["time"].get<double>(), pausedAt);
    EXPECT_EQ(s.text("loadingPercent"), "95%");
    EXPECT_TRUE(s.active("loadingOverlay"));
    // About 1 s has run; "97%" comes at 2.4 s, the end at 7.5 s.
    s.play("wait 1\npress escape\nwait 1");
    s.playSeconds(1.2);
    EXPECT_EQ(s.text("loadingPercent"), "95%");
    s.playSeconds(0.4);
    EXPECT_EQ(s.text("loadingPercent"), "97%");
    s.playSeconds(4.8);
    EXPECT_TRUE(s.active("loadingOverlay"));
    s.playSeconds(0.3);
    EXPECT_FALSE(s.active("loadingOverlay"));
}

} // namespace
} // namespace hf::testing
