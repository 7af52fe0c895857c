// The start screen: shown until dismissed once, then never again on this device.
#include "session.h"

#include "frontend/start_screen.h"

namespace hf::testing {
namespace {

TEST(StartScreen, EachKeyAndTheSkipControlDismissIt) {
    struct Case {
        std::string input;
        int framesToHide; // after the frame of the dismissal
    };
    // A key is read in the script's update, which hides on the following frame; the skip control
    // runs before that update, which hides at once.
    for (auto [input, framesToHide] : {Case{"press return", 1}, Case{"press e", 1},
                                       Case{"press escape", 1}, Case{"tap skipButton", 0}}) {
        auto prefs = freshPrefsFile("dismiss");
        {
            Session s("en", prefs);
            s.open("menu");
            s.play("wait 3");
            EXPECT_TRUE(dumpedActive(s.dump(), "startScreen")) << input;
            s.play(input + "\nwait 1");
            auto d = s.dump();
            EXPECT_EQ(dumpedField(d, "menuRoot", "startScreen", "screenoff"), 1.0) << input;
            EXPECT_EQ(dumpedActive(d, "startScreen"), framesToHide == 1) << input;
            s.play("wait 1");
            EXPECT_FALSE(dumpedActive(s.dump(), "startScreen")) << input;
        }
        // The next launch never shows it.
        Session next("en", prefs);
        next.open("menu");
        next.play("wait 1");
        EXPECT_FALSE(dumpedActive(next.dump(), "startScreen")) << input;
    }
}

TEST(StartScreen, ShowsAgainAfterAWipeAndForAnyValueButOne) {
    auto prefs = freshPrefsFile("wipe");
    {
        Session s("en", prefs);
        s.engine().prefs().setFloat("save", 0.5f); // not exactly 1: not dismissed
        s.open("menu");
        s.play("wait 5");
        EXPECT_TRUE(dumpedActive(s.dump(), "startScreen"));
        s.play("press e\nwait 2");
        EXPECT_FALSE(dumpedActive(s.dump(), "startScreen"));
        s.engine().prefs().deleteAll();
    }
    Session next("en", prefs);
    next.open("menu");
    next.play("wait 5");
    EXPECT_TRUE(dumpedActive(next.dump(), "startScreen"));
    EXPECT_EQ(dumpedField(next.dump(), "menuRoot", "startScreen", "screenoff"), 0.0);
}

TEST(StartScreen, CoversTheMenuUntilDismissed) {
    Session s;
    s.open("menu");
    // The overlay takes the tap: the exit button underneath does nothing.
    s.play("wait 1\ntap exitButton\nwait 1");
    EXPECT_FALSE(dumpedActive(s.dump(), "yesNo"));
    s.play("tap skipButton\nwait 2\ntap exitButton\nwait 1");
    EXPECT_TRUE(dumpedActive(s.dump(), "yesNo"));
}

} // namespace
} // namespace hf::testing
