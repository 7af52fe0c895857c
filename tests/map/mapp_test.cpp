/*
 * Plays the map by taps and key presses, then checks what is on screen, what the map counts and
 * which calls reached the recording advert service. The on-screen control first asks a yes/no
 * question that stops game time, while tab and m open the map at once. AdsCheck ties the tests
 * together: openings raise it, and its value decides when an interstitial is offered. Each test
 * builds its own range and plays a frame before its input, so that the scripts have started.
 */
#include "map_range.h"

#include "platform/core/time.h"

namespace hf::testing {
namespace {

// What holds after one input script. In the rows below time stands still exactly when the question
// is up, and the question and the map are never up together.
struct OpeningCase {
    const char* name;
    const char* input;
    bool dialog; // the advert question is up
    bool open;   // the map view and its camera are active
    // Set by answering yes and kept when the map closes; opening by key leaves it false.
    bool adsTrue;
    // Goes up by one for each opening and not for closing: yes, close, then the control again
    // gives 2.
    int adsCheck;
    float timeScale;
};

// Each case starts from the range's first frame with AdsCheck at 0 and nothing ready.
const OpeningCase kOpenings[] = {
    {"ControlAsksFirst", "tap mapIcon1\nwait 2", true, false, false, 0, 0.0f},
    {"YesOpensWithoutAnAdvert", "tap mapIcon1\nwait 2\ntap yesButton\nwait 2", false, true, true, 1,
     1.0f},
    {"NoLeavesItClosed", "tap mapIcon1\nwait 2\ntap noButton\nwait 2", false, false, false, 0,
     1.0f},
    {"NoThenTheControlAsksAgain",
     "tap mapIcon1\nwait 2\ntap noButton\nwait 2\ntap mapIcon1\nwait 2", true, false, false, 0,
     0.0f},
    {"AfterYesTheControlOpensDirectly",
     "tap mapIcon1\nwait 2\ntap yesButton\nwait 2\ntap mapIcon2\nwait 2\ntap mapIcon1\nwait 2",
     false, true, true, 2, 1.0f},
    {"CloseControlCloses", "tap mapIcon1\nwait 2\ntap yesButton\nwait 2\ntap mapIcon2\nwait 2",
     false, false, true, 1, 1.0f},
    {"TabOpensWithoutAsking", "press tab\nwait 2", false, true, false, 1, 1.0f},
    {"MOpensWithoutAsking", "press m\nwait 2", false, true, false, 1, 1.0f},
    {"TabAgainCloses", "press tab\nwait 2\npress tab\nwait 2", false, false, false, 1, 1.0f},
    {"MClosesWhatTabOpened", "press tab\nwait 2\npress m\nwait 2", false, false, false, 1, 1.0f},
    // Both keys see the map closed in the same frame: two openings.
    {"TabAndMInOneFrameOpenTwice", "press tab\npress m\nwait 2", false, true, false, 2, 1.0f},
};

class MapOpening : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(MapOpening, EndsAsAPlayerSeesIt) {
    const OpeningCase& c = GetParam();
    MapRange range;
    range.play("wait 1");
    range.play(c.input);
    EXPECT_EQ(range.active("yesNo"), c.dialog);
    EXPECT_EQ(range.active("mapView"), c.open);
    EXPECT_EQ(range.active("mapCamera"), c.open);
    // The two icons take turns: mapIcon1 shows while the map is closed and mapIcon2 while it is
    // open, which is why the scripts tap mapIcon2 to close it.
    EXPECT_EQ(range.object("mapIcon1").get<Image>()->enabled(), !c.open);
    EXPECT_EQ(range.object("mapIcon2").get<Image>()->enabled(), c.open);
    EXPECT_EQ(range.map().sitPC, c.open);
    EXPECT_EQ(range.map().AdsTrue, c.adsTrue);
    EXPECT_EQ(range.map().AdsCheck, c.adsCheck);
    EXPECT_EQ(range.engine().time().timeScale, c.timeScale);
}

INSTANTIATE_TEST_SUITE_P(Map, MapOpening, ::testing::ValuesIn(kOpenings), [](const auto& info) {
    return std::string(info.param.name);
});

TEST(MapAdverts, StartInitialisesTheServiceWithTheGameIdAndTestModeOff) {
    MapRange range;
    range.play("wait 1");
    // The whole list is compared, so the order counts and any further call at the start, such as a
    // readiness question, fails the test.
    const std::vector<std::string> expected{"isSupported",
                                            "initialize " + range.engine().adsGameId() + " false"};
    EXPECT_EQ(range.ads().calls(), expected);
}

TEST(MapAdverts, AnUnsupportedServiceIsNeverInitialisedAndYesStillOpensTheMap) {
    MapRange range(/*supported=*/false);
    // The advert is ready, so the missing support is the only thing left to keep it from showing.
    range.ads().setReady("rewardedVideo", true);
    range.play("wait 1\ntap mapIcon1\nwait 2\ntap yesButton\nwait 2");
    EXPECT_EQ(range.count("isSupported"), 1);
    for (const auto& call : range.ads().calls()) {
        // rfind from position 0 can match only at the start of the string, so this tests for a
        // prefix whatever the arguments after it.
        EXPECT_EQ(call.rfind("initialize", 0), std::string::npos) << call;
        EXPECT_EQ(call.rfind("show", 0), std::string::npos) << call;
    }
    EXPECT_TRUE(range.mapOpen());
}

TEST(MapAdverts, YesShowsTheRewardedAdvertRightAfterAskingAndGoesOn) {
    MapRange range;
    range.ads().setReady("rewardedVideo", true);
    range.play("wait 1\ntap mapIcon1\nwait 2");
    // Drops the calls made at the start, so the list below holds only what the tap on yes caused.
    range.ads().clearCalls();
    range.play("tap yesButton\nwait 2");
    const std::vector<std::string> expected{"isReady rewardedVideo", "show rewardedVideo"};
    EXPECT_EQ(range.ads().calls(), expected);
    EXPECT_TRUE(range.mapOpen());
}

// Opens and closes the map by "tab" `n` times; the openings (1-based) at which "video" was shown.
std::vector<int> interstitialOpenings(MapRange& range, int n) {
    // Needs the map closed on entry and leaves it closed, since tab toggles it. The count in
    // AdsCheck carries on from earlier openings, so the numbers returned are relative to this
    // call.
    std::vector<int> shown;
    for (int i = 1; i <= n; ++i) {
        // The log only grows here, so a higher count after the key press means this very opening
        // showed the advert.
        const long before = range.count("show video");
        range.play("press tab\nwait 2");
        EXPECT_TRUE(range.mapOpen()) << "opening " << i;
        if (range.count("show video") > before) shown.push_back(i);
        range.play("press tab\nwait 2");
    }
    return shown;
}

TEST(MapAdverts, EverySixthOpeningOffersAnInterstitial) {
    MapRange range;
    range.ads().setReady("video", true);
    range.play("wait 1");
    // From 0 the openings count to 6; the one that finds 6 shows and starts again at 1.
    EXPECT_EQ(interstitialOpenings(range, 19), (std::vector<int>{7, 13, 19}));
    // The opening that shows also counts as the first of the next round: the first advert takes
    // seven openings, the later ones six each, and opening 19 leaves 1.
    EXPECT_EQ(range.map().AdsCheck, 1);
    // Each show came straight after its own question.
    const auto& calls = range.ads().calls();
    // Starts at 1 because each call is compared with the one before it.
    for (std::size_t i = 1; i < calls.size(); ++i) {
        if (calls[i] == "show video") {
            EXPECT_EQ(calls[i - 1], "isReady video");
        }
    }
}

TEST(MapAdverts, AnInterstitialNotReadyIsSkippedAndTheTurnIsUsedUp) {
    MapRange range;
    range.play("wait 1");
    EXPECT_TRUE(interstitialOpenings(range, 7).empty());
    // Only the seventh opening finds the count at 6 and asks. The answer is no, yet the count
    // restarts at 1, so the next question would come at opening 13.
    EXPECT_EQ(range.count("isReady video"), 1);
    EXPECT_EQ(range.map().AdsCheck, 1);
}

TEST(MapAdverts, YesAtACountOfSixGoesToSevenAndTheMapNeverOffersAnotherInterstitial) {
    MapRange range;
    range.ads().setReady("video", true);
    range.play("wait 1");
    // Set by hand to reach the edge without six openings. Opening through yes adds one without
    // offering an interstitial, so the count steps past 6.
    range.map().AdsCheck = 6;
    range.play("tap mapIcon1\nwait 2\ntap yesButton\nwait 2");
    EXPECT_EQ(range.map().AdsCheck, 7);
    // Closes the map first, as interstitialOpenings needs.
    range.play("tap mapIcon2\nwait 2");
    EXPECT_TRUE(interstitialOpenings(range, 12).empty());
    // 7 plus twelve openings: the count is never set back once it has passed 6.
    EXPECT_EQ(range.map().AdsCheck, 19);
    EXPECT_EQ(range.count("isReady video"), 0);
}

TEST(MapAdverts, TheDialogStopsGameTime) {
    MapRange range;
    range.play("wait 1\ntap mapIcon1\nwait 1");
    const double before = range.engine().time().time;
    range.play("wait 30");
    // Exact equality holds because a time scale of 0 adds nothing to the clock, however many
    // frames run.
    EXPECT_EQ(range.engine().time().time, before);
    range.play("tap noButton\nwait 30");
    EXPECT_GT(range.engine().time().time, before);
}

} // namespace
} // namespace hf::testing

namespace hf::testing {
namespace {

// The range's stand-in for the death screen: no key, control or dialog opens the map over it,
// and a map open before it can still be closed.
TEST(Map, StaysShutOverTheDeathScreen) {
    MapRange range;
    range.play("wait 1");
    range.object("deathScreen").setActive(true);
    // The inputs share one range: each is refused, so the next one again starts from a closed map.
    for (const char* input : {"press tab\nwait 2", "press m\nwait 2", "tap mapIcon1\nwait 2"}) {
        range.play(input);
        EXPECT_FALSE(range.mapOpen()) << input;
        EXPECT_FALSE(range.active("yesNo")) << input;
        // A refused tap must not stop time either, or the game would stand still with no question
        // on screen to answer.
        EXPECT_EQ(range.engine().time().timeScale, 1.0f) << input;
    }
    // Refused openings do not count towards the interstitial.
    EXPECT_EQ(range.map().AdsCheck, 0);

    range.object("deathScreen").setActive(false);
    range.play("press tab\nwait 2");
    // Stops the test here if the map did not open; otherwise the last check would pass without
    // anything having been closed.
    ASSERT_TRUE(range.mapOpen());
    range.object("deathScreen").setActive(true);
    range.play("press tab\nwait 2");
    EXPECT_FALSE(range.mapOpen());
}

} // namespace
} // namespace hf::testing
