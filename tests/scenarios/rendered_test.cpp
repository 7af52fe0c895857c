// The game as a player sees it: real runs of the desktop build on SDL's offscreen video driver
// with Mesa's software renderer, checked through screenshots. Skipped where no OpenGL context can
// be had.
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

#include <fstream>
#include <set>
#include <sstream>

namespace hf {
namespace {

using test::Screenshot;

class RenderedRun : public ::testing::Test {
protected:
    RenderedRun() { ::setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    // Starts a run that plays `input` and saves its last frame; null when there is no GL here.
    std::unique_ptr<DesktopRun> start(std::vector<std::string> args, const std::string& input) {
        std::ofstream(dir_ / "input.txt") << input;
        args.insert(args.end(),
                    {"--assets", HF_ASSETS_DIR, "--prefs", (dir_ / "prefs.json").string(),
                     "--input", (dir_ / "input.txt").string(), "--screenshot", shot().string(),
                     "--mute", "--dt", "0.0166667"});
        auto parsed = parseCommandLine(args);
        EXPECT_EQ(parsed.error, "");
        int status = 0;
        auto run = DesktopRun::start(hollowfield(), parsed.options, err_, status);
        EXPECT_TRUE(run || status == 1) << err_.str();
        return run;
    }
    static void playOut(DesktopRun& run) {
        while (run.frame()) {
        }
    }
    std::filesystem::path shot() const { return dir_ / "shot.png"; }
    std::string why() const { return "no OpenGL context here: " + err_.str(); }

private:
    test::TempFolder dir_;
    std::ostringstream err_;
};

class MenuLabels : public RenderedRun, public ::testing::WithParamInterface<const char*> {};

// Each label's rectangle shows its light text over the dark button, and the fonts hold every
// character of it: a missing glyph would still draw a box, so coverage is asked of the font.
TEST_P(MenuLabels, ShowTheirTextsInTheSystemLanguage) {
    auto run = start({"--lang", GetParam(), "--frames", "40", "--size", "1280x720"},
                     "wait 2\npress return\nwait 30\n");
    if (!run) HF_DEVICE_MISSING(why());
    playOut(*run);
    Screenshot image = Screenshot::load(shot());
    ASSERT_EQ(image.width, 1280);
    FontLibrary fonts;
    ASSERT_GT(fonts.faceCount(), 0u);
    for (const char* id : {"startLabel", "settingsLabel", "exitLabel"}) {
        GameObject* label = run->game().engine().scene()->find(id);
        ASSERT_NE(label, nullptr) << id;
        const std::string& text = label->get<Text>()->text;
        EXPECT_TRUE(fonts.missingGlyphs(text).empty()) << id << ": " << text;
        Rect r = label->get<RectTransform>()->screenRect();
        int lit = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x)
                if (x >= 0 && y >= 0 && x < image.width && y < image.height &&
                    (image.at(x, y) & 0xff) > 200)
                    ++lit;
        EXPECT_GT(lit, 60) << id << " shows no text";
    }
    run->finish();
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuLabels, ::testing::Values("en", "ru", "ja", "ko"));

// At Scale 2 every texel of the view covers exactly a 2×2 block of the screen. The interface is
// drawn at full size over it, so only the view above the controls is checked.
TEST_F(RenderedRun, ResolutionScalerAtTwoGivesTwoByTwoBlocks) {
    auto run = start({"--scene", "player range", "--frames", "20", "--size", "640x360"},
                     "drag 150 40\nwait 19\n");
    if (!run) HF_DEVICE_MISSING(why());
    playOut(*run);
    Screenshot image = Screenshot::load(shot());
    ASSERT_EQ(image.width, 640);
    int mismatches = 0, distinct = 0;
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height / 2; y += 2)
        for (int x = 0; x < image.width; x += 2) {
            const std::uint32_t c = image.at(x, y);
            colours.insert(c);
            if (image.at(x + 1, y) != c || image.at(x, y + 1) != c || image.at(x + 1, y + 1) != c)
                ++mismatches;
        }
    distinct = int(colours.size());
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(distinct, 4) << "the view should show more than a flat colour";
    run->finish();
}

} // namespace
} // namespace hf
