// A window's run recorded from its devices: keyboard and mouse events pushed through SDL's own
// queue, so that they come in as a player's do (through the SDL platform and its input backend,
// with mouse look), at the real frame times of an unpaced window (--max-fps 0), and the recording
// played headless ends in the window's state. Skipped where no OpenGL context can be had.
#include "device_required.h"
#include "game/hollowfield.h"
#include "platform/app/command_line.h"
#include "platform/app/headless_runner.h"
#include "platform/desktop/app/desktop_runner.h"
#include "temp_folder.h"

#include <SDL_events.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace hf {
namespace {

void key(SDL_Keycode sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
}

void mouseMove(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 160;
    e.motion.y = 100;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

void click(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = 160;
    e.button.y = 100;
    SDL_PushEvent(&e);
}

TEST(WindowRecording, AWindowsDevicesRecordedReplayHeadlessToTheSameState) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    test::TempFolder dir;
    const auto recording = dir / "window.txt";
    const std::vector<std::string> common{"--scene", "hud range", "--lang",
                                          "en",      "--assets",  HF_ASSETS_DIR,
                                          "--hash",  "--size",    "320x200"};
    auto args = common;
    args.insert(args.end(), {"--prefs", (dir / "window-prefs.json").string(), "--mute", "--max-fps",
                             "0", "--frames", "60", "--record", recording.string()});
    auto parsed = parseCommandLine(args);
    ASSERT_EQ(parsed.error, "");
    std::ostringstream windowHash, err;
    int status = 0;
    auto run = DesktopRun::start(hollowfield(), parsed.options, windowHash, err, status);
    if (!run && status == 1) HF_DEVICE_MISSING("no OpenGL context here: " << err.str());
    ASSERT_TRUE(run) << err.str();
    for (int frame = 0;; ++frame) {
        if (frame == 2) key(SDLK_w, true);
        if (frame >= 3 && frame < 30) mouseMove(frame % 7 - 2, frame % 3 - 1);
        if (frame == 12) click(true);
        if (frame == 13) click(false);
        if (frame == 20) key(SDLK_LSHIFT, true);
        if (frame == 40) key(SDLK_LSHIFT, false), key(SDLK_w, false);
        if (!run->frame()) break;
    }
    ASSERT_EQ(run->finish(), 0) << err.str();
    run.reset();

    const std::string text = test::readText(recording);
    for (const char* kind : {"\nkey down w\n", "\nkey down left shift\n", "\nkey down e\n",
                             "\nkey up e\n", "\ndrag ", "\nscreen 320 200\n"})
        EXPECT_NE(text.find(kind), std::string::npos) << kind << " in\n" << text;
    std::size_t frameTimes = 0; // the window's own, one a frame nearly
    for (std::size_t at = text.find("\ndt "); at != std::string::npos;
         at = text.find("\ndt ", at + 1))
        ++frameTimes;
    EXPECT_GT(frameTimes, 20u) << text;

    args = common;
    args.insert(args.end(), {"--headless", "--prefs", (dir / "replay-prefs.json").string(),
                             "--input", recording.string()});
    parsed = parseCommandLine(args);
    ASSERT_EQ(parsed.error, "");
    std::ostringstream replayHash, replayErr;
    ASSERT_EQ(runHeadless(hollowfield(), parsed.options, replayHash, replayErr), 0)
        << replayErr.str();
    EXPECT_EQ(replayHash.str().size(), 19u);
    EXPECT_EQ(replayHash.str(), windowHash.str());
}

} // namespace
} // namespace hf
