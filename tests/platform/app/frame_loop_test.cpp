/*
 * Drives the frame loop with fakes in place of the window and the renderer, so that the order of
 * its calls can be read back as plain text. Both fakes push onto one shared list, which makes the
 * order between polling, rendering, capturing and presenting visible, while the game and its
 * scripted player are real. A test gets its loop from the fixture, sets what the next poll or
 * window size will be, and steps one frame at a time. The debug overlay is also fed made-up
 * timings directly, with no loop at all.
 */
#include "game/hollowfield.h"
#include "platform/app/frame_loop.h"
#include "platform/app/game.h"
#include "platform/app/platform_backend.h"
#include "platform/app/presenter.h"
#include "platform/app/scripted_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace hf {
namespace {

using Calls = std::vector<std::string>;

struct FakePlatform final : PlatformBackend {
    Calls& calls;
    glm::ivec2 size{320, 200};
    Poll next;
    explicit FakePlatform(Calls& c) : calls(c) {}
    Poll pollInput(Input&, float) override {
        calls.push_back("poll");
        // Hands the prepared poll out once and leaves a blank one behind, so a quit or a key press
        // set by a test lasts for a single frame.
        return std::exchange(next, Poll{});
    }
    glm::ivec2 drawableSize() const override { return size; }
    void present() override { calls.push_back("present"); }
};

struct FakePresenter final : Presenter {
    Calls& calls;
    std::vector<std::string> overlay;
    explicit FakePresenter(Calls& c) : calls(c) {}
    void render(glm::ivec2 s) override {
        calls.push_back("render " + std::to_string(s.x) + "x" + std::to_string(s.y));
    }
    bool saveScreenshot(const std::filesystem::path& file, std::string&) override {
        calls.push_back("screenshot " + file.string());
        return true;
    }
    void setOverlayLines(std::vector<std::string> lines) override { overlay = std::move(lines); }
};

struct FrameLoopTest : ::testing::Test {
    // Comes before the fakes, which keep a reference to it: members are built in the order they
    // are declared and destroyed in reverse.
    Calls calls;
    Game game{hollowfield(), [] {
                  GameOptions o;
                  o.assets = HF_ASSETS_DIR;
                  o.memoryPrefs = true;
                  return o;
              }()};
    ScriptedPlayer player{game, std::nullopt, 1.0 / 60.0};
    FakePlatform platform{calls};
    FakePresenter presenter{calls};
    // The frame numbers given to the loop's callback, with the last one negated: a run of three
    // frames leaves 1, 2, -3.
    std::vector<long long> after;

    // The returned loop refers to the fixture's members and its callback captures this, so it must
    // stay within the test. The call also writes the target frame rate, so a test that wants
    // another target sets it afterwards.
    FrameLoop loop(FrameLoopSettings settings) {
        // Uncapped, so the test never waits on the clock.
        game.engine().time().targetFrameRate = 100000;
        return FrameLoop(
            game.engine(), player, platform, presenter, std::move(settings),
            [this](long long frame, bool last) { after.push_back(last ? -frame : frame); });
    }
};

TEST_F(FrameLoopTest, FramesRunInOrderAndTheLastIsCapturedBeforeItIsShown) {
    FrameLoopSettings settings;
    settings.frames = 3;
    settings.screenshot = "last.png";
    settings.fixedDt = 0.05;
    FrameLoop l = loop(settings);
    EXPECT_TRUE(l.runFrame());
    platform.size = {640, 480}; // the window was resized between frames
    EXPECT_TRUE(l.runFrame());
    EXPECT_EQ(game.engine().screenSize(), glm::ivec2(640, 480));
    // The result says whether another frame should follow, not whether this one ran: with frames
    // at 3, the third call does its work and returns false.
    EXPECT_FALSE(l.runFrame());
    EXPECT_EQ(calls,
              (Calls{"poll", "render 320x200", "present", "poll", "render 640x480", "present",
                     "poll", "render 640x480", "screenshot last.png", "present"}));
    EXPECT_EQ(after, (std::vector<long long>{1, 2, -3}));
    EXPECT_EQ(game.engine().time().frameCount, 3);
    EXPECT_FLOAT_EQ(game.engine().time().unscaledDeltaTime, 0.05f);
}

TEST_F(FrameLoopTest, ClosingTheWindowEndsWithoutAnotherGameFrame) {
    FrameLoopSettings settings;
    settings.screenshot = "closed.png";
    FrameLoop l = loop(settings);
    EXPECT_TRUE(l.runFrame());
    platform.next.quit = true;
    // No frame count is set, so it is the quit that ends this run. The closing call still polls
    // and renders once for the screenshot, but it runs no game frame, which keeps the count at 1,
    // and it presents nothing.
    EXPECT_FALSE(l.runFrame());
    EXPECT_EQ(game.engine().time().frameCount, 1);
    EXPECT_EQ(calls, (Calls{"poll", "render 320x200", "present", "poll", "render 320x200",
                            "screenshot closed.png"}));
}

// --max-fps takes the frame-rate target's place: 20 holds five frames to at least a fifth of a
// second whatever the target, and 0 leaves even a target of one frame a second unpaced.
TEST_F(FrameLoopTest, TheRunsFrameCapPacesTheLoopInsteadOfTheTarget) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point since) {
        return std::chrono::duration<double>(Clock::now() - since).count();
    };
    FrameLoopSettings settings;
    settings.maxFps = 20;
    FrameLoop capped = loop(settings);
    auto start = Clock::now();
    for (int i = 0; i < 5; ++i) capped.runFrame();
    // Five frames at 20 a second have four gaps of 0.05 s between them, so 0.2 s holds even when
    // the first frame starts at once.
    EXPECT_GE(seconds(start), 0.2);

    settings.maxFps = 0;
    FrameLoop unpaced = loop(settings);
    // Set after loop(), which would otherwise overwrite it with 100000. At this target three
    // frames have two gaps of a second each, and the limit of 1.5 s below leaves room for a slow
    // machine.
    game.engine().time().targetFrameRate = 1;
    start = Clock::now();
    for (int i = 0; i < 3; ++i) unpaced.runFrame();
    EXPECT_LT(seconds(start), 1.5) << "paced at the target, three frames take two seconds";
}

TEST_F(FrameLoopTest, TheOverlayKeyShowsAndHidesTheOverlay) {
    FrameLoop l = loop({});
    platform.next.toggleOverlay = true;
    l.runFrame();
    EXPECT_FALSE(presenter.overlay.empty());
    platform.next.toggleOverlay = true;
    l.runFrame();
    EXPECT_TRUE(presenter.overlay.empty());
}

TEST(DebugOverlay, AveragesEachPhaseOverItsRefresh) {
    DebugOverlay overlay;
    overlay.toggle();
    FrameTimings t;
    t.input = 0.001;
    t.scripts = 0.004;
    t.fixedStepCount = 1;
    t.total = 0.005;
    EXPECT_FALSE(overlay.addFrame(0.1, t, {0.002, 0.0}));
    t.scripts = 0.002;
    t.fixedStepCount = 0;
    t.total = 0.003;
    // The first frame's 0.1 s was too short for a refresh; together with this one it makes 0.3 s,
    // past the quarter second.
    EXPECT_TRUE(overlay.addFrame(0.2, t, {0.004, 0.001})) << "a quarter of a second has passed";
    std::string all;
    for (const auto& line : overlay.lines()) all += line + "\n";
    // Worked out over the two frames: 2 / 0.3 s is 6.7 frames a second, 300 ms / 2 is 150 ms with
    // 200 ms as the worst, scripts are (4 + 2) / 2 = 3 ms, rendering is (2 + 4) / 2 = 3 ms, and
    // one fixed step in two frames is 0.50. The input time is not changed between the frames, so
    // it stays at 1 ms.
    for (const char* figure : {"6.7 frames/s", "150.00 ms a frame (worst 200.00 ms)",
                               "input: 1.00 ms", "scripts: 3.00 ms", "0.50 steps with physics",
                               "rendering: 3.00 ms", "interface", "routines", "advance", "present"})
        EXPECT_NE(all.find(figure), std::string::npos) << figure << " in\n" << all;
    overlay.toggle();
    EXPECT_TRUE(overlay.lines().empty());
}

} // namespace
} // namespace hf
