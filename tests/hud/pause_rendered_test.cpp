// The level's interface in a real window (SDL's offscreen driver, Mesa's software renderer): the
// pause panel's labels drawn in Japanese and Russian, and "j" saving the screen where the README
// says. Skipped where no OpenGL context can be had.
#include "device_required.h"
#include "game/hollowfield.h"
#include "platform/app/command_line.h"
#include "platform/app/game.h"
#include "platform/desktop/app/desktop_runner.h"
#include "platform/text/font_library.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screenshot.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace hf {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back after it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may not
        // outlast a change to the variable.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that was not set before is removed, not left empty, since getenv tells the two
    // apart.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would put the old value back a second time, at the end of its own life.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

// Light pixels (red above 200) inside the rectangle.
int litIn(const test::Screenshot& picture, const Rect& r) {
    int lit = 0;
    // The rectangle is cut to the picture, so parts off the screen count nothing: x -10 with width
    // 50 covers columns 0 to 39. Red is the pixel's lowest byte.
    for (int y = std::max(0, int(r.y)); y < std::min(picture.height, int(r.y + r.height)); ++y)
        for (int x = std::max(0, int(r.x)); x < std::min(picture.width, int(r.x + r.width)); ++x)
            if ((picture.at(x, y) & 0xff) > 200) ++lit;
    return lit;
}

// Plays the hud range in a window from a scripted input file. A test calls start, gives up if it
// returns null, runs playOut, and then reads the picture and the state the run left.
class HudWindow : public ::testing::Test {
protected:
    // SDL reads this when its video starts, so it has to be set before a run makes its window.
    HudWindow() { ::setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    std::unique_ptr<DesktopRun> start(std::vector<std::string> args, const std::string& input) {
        // The stream is a temporary that closes at the end of this statement, so the input is on
        // disk before the run opens it.
        std::ofstream(dir_ / "input.txt") << input;
        args.insert(args.end(), {"--scene", "hud range", "--assets", HF_ASSETS_DIR, "--prefs",
                                 (dir_ / "prefs.json").string(), "--input",
                                 (dir_ / "input.txt").string(), "--mute", "--dt", "0.0166667"});
        auto parsed = parseCommandLine(args);
        EXPECT_EQ(parsed.error, "");
        int status = 0;
        auto run = DesktopRun::start(hollowfield(), parsed.options, err_, status);
        // A null run is accepted with status 1 only, which the tests take as having no OpenGL
        // context; err_ then says why.
        EXPECT_TRUE(run || status == 1) << err_.str();
        return run;
    }
    static void playOut(DesktopRun& run) {
        while (run.frame()) {
        }
    }
    std::string why() const { return "no OpenGL context here: " + err_.str(); }

    test::TempFolder dir_;
    std::ostringstream err_;
};

class PausePanelLabels : public HudWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(PausePanelLabels, AreDrawnInTheSystemLanguageWithEveryGlyph) {
    const fs::path shot = dir_ / "pause.png";
    // At 60 frames a second the 462 frames last 7.7 s, past the loading overlay's 7.5 s, so the
    // panel is not covered when the picture is taken.
    auto run = start({"--lang", GetParam(), "--frames", "470", "--size", "1280x720", "--screenshot",
                      shot.string()},
                     "wait 462\npress escape\nwait 7\n");
    if (!run) HF_DEVICE_MISSING(why());
    playOut(*run);
    const test::Screenshot picture = test::Screenshot::load(shot);
    // The labels' rectangles are matched to the picture pixel by pixel, so a picture of another
    // size would make the counts below meaningless.
    ASSERT_EQ(picture.width, 1280);
    FontLibrary fonts;
    for (const char* id : {"pauseTitle", "continueButton", "settingsButton", "exitButton"}) {
        GameObject* label = run->game().engine().scene()->find(id);
        ASSERT_NE(label, nullptr) << id;
        const std::string& text = label->get<Text>()->text;
        EXPECT_TRUE(fonts.missingGlyphs(text).empty()) << id << ": " << text;
        // Counting light pixels proves that something was drawn but not that it was the right
        // letters; the missingGlyphs check covers that part.
        EXPECT_GT(litIn(picture, label->get<RectTransform>()->screenRect()), 60)
            << id << " (\"" << text << "\") shows no text";
    }
    EXPECT_EQ(run->finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, PausePanelLabels, ::testing::Values("ja", "ru"));

TEST_F(HudWindow, JSavesTheScreenInTheDataFolderAndLogsWhere) {
    // Set before the run starts and declared before it, so the run is destroyed first and has this
    // data folder for its whole life.
    const ScopedEnv data("XDG_DATA_HOME", (dir_ / "data").string());
    auto run = start({"--frames", "12", "--size", "640x360"}, "wait 5\npress j\nwait 6\n");
    if (!run) HF_DEVICE_MISSING(why());
    playOut(*run);
    const fs::path file = dir_ / "data" / "hollowfield" / "scene.png";
    const test::Screenshot picture = test::Screenshot::load(file);
    EXPECT_EQ(picture.width, 640) << file;
    EXPECT_EQ(picture.height, 360) << file;
    const auto lines = run->game().engine().log().all();
    // Exactly one line: a single press saves and logs once, even though the game runs on for
    // several frames.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "SCREENSHOT: saved " + file.string()), 1);
    EXPECT_EQ(run->finish(), 0);
}

} // namespace
} // namespace hf
