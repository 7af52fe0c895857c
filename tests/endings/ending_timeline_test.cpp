// The closing sequence, whichever way it starts: black after about 1 s (the player rig off, the
// ending camera on), clearing from 2 s after that with the car driving off to its engine sound
// (the fade keeps falling below 0), the closing screen 6 s after black; and its two controls.
#include "endings_range.h"

#include <tuple>

namespace hf::testing {
namespace {

// Frames, counted from the first frame of the ending, at which each moment was first seen.
struct Timeline {
    long long black = -1;    // player rig off
    long long clearing = -1; // the fade image's alpha falling
    long long closing = -1;  // the closing screen shown
    float lastFade = 0;
    bool cameraOnAtBlack = false;
    bool driveOnAtClearing = false;
    bool engineAtClearing = false;
};

struct Start {
    const char* name;
    void (*prepare)(EndingsRange&);
    void (*trigger)(EndingsRange&);
};
void PrintTo(const Start& s, std::ostream* os) { *os << s.name; }

const Start kStarts[] = {
    {"ThirdPart", [](EndingsRange& r) { r.readyForTheLastPart(); },
     [](EndingsRange& r) { r.walkTo(along::kCar); }},
    {"Lever", [](EndingsRange& r) { r.readyToPullTheLever(); },
     [](EndingsRange& r) { r.play("tap leverButton\nwait 1"); }},
};

// Each way in, at 60 and at 30 frames a second.
class ClosingSequence : public ::testing::TestWithParam<std::tuple<Start, int>> {};

TEST_P(ClosingSequence, BlackThenClearingOnTheDriveThenTheClosingScreen) {
    const auto& [start, rate] = GetParam();
    EndingsRange range;
    range.setFrameTime(1.0 / rate);
    start.prepare(range);
    const glm::vec3 parked = range.object("carBody").transform().position();

    long long first = -1;
    Timeline seen;
    range.setAfterFrame([&] {
        const float fade = range.imageAlpha("fade");
        if (first < 0) {
            if (!range.active("chapterEnd")) return;
            first = range.frame();
        }
        const long long at = range.frame() - first;
        if (seen.black < 0 && !range.active("player")) {
            seen.black = at;
            seen.cameraOnAtBlack = range.active("cameraEnd");
        }
        if (seen.black >= 0 && seen.clearing < 0 && fade < seen.lastFade) {
            seen.clearing = at;
            seen.driveOnAtClearing = range.component<Animator>("car").enabled();
            seen.engineAtClearing = range.component<AudioSource>("car").oneShotCount() > 0;
        }
        if (seen.closing < 0 && range.active("closingScreen")) seen.closing = at;
        seen.lastFade = fade;
    });
    start.trigger(range);
    range.seconds(7.5);
    ASSERT_GE(first, 0) << "the ending never started";

    // In frames of this rate, each moment within a frame: the fade gains 1 a second from the
    // ending's first frame (which already counts), so black comes on frame rate - 1 or rate.
    const double perSecond = rate;
    EXPECT_NEAR(static_cast<double>(seen.black), perSecond - 1, 1);
    EXPECT_TRUE(seen.cameraOnAtBlack);
    EXPECT_NEAR(static_cast<double>(seen.clearing - seen.black), 2 * perSecond, 1);
    EXPECT_TRUE(seen.driveOnAtClearing);
    EXPECT_TRUE(seen.engineAtClearing);
    EXPECT_NEAR(static_cast<double>(seen.closing - seen.black), 6 * perSecond, 1);
    // By now (7.5 s in) the fade has fallen on well below 0: it has no lower bound.
    EXPECT_LT(range.theCar().alpha2, -3.0f);
    EXPECT_EQ(range.component<Image>("fade").color.r, 0.0f);
    EXPECT_GT(glm::distance(range.object("carBody").transform().position(), parked), 10.0f)
        << "the car drove off";
}

INSTANTIATE_TEST_SUITE_P(Endings,
                         ClosingSequence,
                         ::testing::Combine(::testing::ValuesIn(kStarts),
                                            ::testing::Values(60, 30)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "At" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(ClosingScreen, ExitAsksTheGameToQuit) {
    EndingsRange range;
    range.readyToPullTheLever();
    range.play("tap leverButton\nwait 1");
    range.seconds(7.5);
    ASSERT_TRUE(range.active("closingScreen"));
    EXPECT_FALSE(range.engine().sceneManager().quitRequested());
    range.play("tap exitButton\nwait 1");
    EXPECT_TRUE(range.engine().sceneManager().quitRequested());
}

} // namespace
} // namespace hf::testing
