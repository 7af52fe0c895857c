/*
 * Tests the desktop build from its command line to the pictures it writes. The first test calls
 * the parser alone; the others start a run on an offscreen video driver, put SDL events, window
 * changes or preferences into it, step its frames, and read the engine's state, the error stream,
 * a dump or a PNG. Runs keep their preferences in the test's temporary folder. Where OpenGL is
 * missing, a test ends early through HF_DEVICE_MISSING.
 */
#include "device_required.h"
#include "game/hollowfield.h"
#include "platform/app/advert_placeholder.h"
#include "platform/app/frame_loop.h"
#include "platform/app/game.h"
#include "platform/app/presenter.h"
#include "platform/desktop/app/desktop_runner.h"
#include "platform/desktop/app/detail/sdl_platform.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace hf {
namespace {

TEST(DesktopCommandLine, WindowOptionsAndTheirErrors) {
    auto ok =
        parseCommandLine({"--fullscreen", "--size", "800x600", "--vsync", "--mouse-look", "--mute",
                          "--frames", "5", "--screenshot", "s.png", "--dt", "0.02"});
    // A bad command line comes back as text in `error`; the options below mean something only
    // while it is empty.
    ASSERT_EQ(ok.error, "");
    EXPECT_TRUE(ok.options.fullscreen);
    EXPECT_EQ(ok.options.windowSize, glm::ivec2(800, 600));
    EXPECT_TRUE(ok.options.vsync);
    EXPECT_EQ(ok.options.mouseLook, true);
    EXPECT_TRUE(ok.options.mute);
    EXPECT_EQ(*ok.options.screenshot, "s.png");
    EXPECT_TRUE(ok.options.fixedDt);

    const auto defaults = parseCommandLine({}).options;
    EXPECT_FALSE(defaults.fullscreen);
    EXPECT_EQ(defaults.windowSize, glm::ivec2(1280, 720));
    EXPECT_FALSE(defaults.vsync);
    EXPECT_EQ(defaults.mouseLook, std::nullopt) << "the preference decides, on unless turned off";
    EXPECT_EQ(parseCommandLine({"--no-mouse-look"}).options.mouseLook, false);
    EXPECT_EQ(parseCommandLine({"--no-mouse-look", "--mouse-look"}).options.mouseLook, true)
        << "the last of the two wins";
    EXPECT_FALSE(defaults.fixedDt);
    EXPECT_FALSE(parseCommandLine({"--fullscreen", "--windowed"}).options.fullscreen)
        << "the last of the two wins";

    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // A size is two numbers with one x between them: "800x600x2" and the signed "-800x600" are
    // malformed, while "10x10" is well formed but below the limit of 64. In the last case each
    // option is good alone and only the pair is refused.
    for (const Case& c :
         {Case{{"--size"}, "--size needs a value"},
          Case{{"--size", "800"}, "--size needs WIDTHxHEIGHT"},
          Case{{"--size", "800x"}, "--size needs WIDTHxHEIGHT"},
          Case{{"--size", "x600"}, "--size needs WIDTHxHEIGHT"},
          Case{{"--size", "800x600x2"}, "--size needs WIDTHxHEIGHT"},
          Case{{"--size", "-800x600"}, "--size needs WIDTHxHEIGHT"},
          Case{{"--size", "10x10"}, "each 64 to 16384"},
          Case{{"--screenshot"}, "--screenshot needs a value"},
          Case{{"--headless", "--screenshot", "s.png"}, "--screenshot needs a window"}}) {
        auto r = parseCommandLine(c.args);
        // Looks for a part of the message, so each case names only the words that matter.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

// Runs of the desktop build on SDL's offscreen video driver (no display needed); skipped where
// no OpenGL context can be had.
struct OffscreenRun : ::testing::Test {
    test::TempFolder dir;
    // Takes what a run would print to standard error; the tests search it, and failure messages
    // show it.
    std::ostringstream err;

    // The environment is set before any run is started, because SDL and OpenAL read it as they
    // start up. The 1 replaces a value that is already there.
    OffscreenRun() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // No sound card here, whatever the machine has: OpenAL finds no backend by that name.
        ::setenv("ALSOFT_DRIVERS", "hf-no-such-driver", 1);
    }

    // Puts the assets and a preferences file in the temporary folder in front of the test's own
    // arguments, so that no run touches the player's real preferences.
    CommandLine options(std::vector<std::string> args) {
        args.insert(args.begin(),
                    {"--assets", HF_ASSETS_DIR, "--prefs", (dir / "prefs.json").string()});
        auto parsed = parseCommandLine(args);
        EXPECT_EQ(parsed.error, "");
        return parsed.options;
    }
    // Tells two kinds of failure apart. Status 1 means that a device is missing and gives a quiet
    // null, so that the caller can skip; any other failure to start fails the test and shows the
    // error text.
    std::unique_ptr<DesktopRun> start(std::vector<std::string> args) {
        int status = 0;
        auto run = DesktopRun::start(hollowfield(), options(std::move(args)), err, status);
        if (!run && status == 1) return nullptr;
        EXPECT_TRUE(run) << err.str();
        return run;
    }
    // Reads the size from the file's header without decoding the picture. A missing or unreadable
    // file gives {0, 0}, which matches no size expected here.
    static glm::ivec2 pngSize(const std::filesystem::path& file) {
        int w = 0, h = 0, channels = 0;
        if (!stbi_info(file.string().c_str(), &w, &h, &channels)) return {0, 0};
        return {w, h};
    }
};

// Expands in the test body, so that `run` is declared there and a missing device ends the test
// itself, not a helper. It takes variable arguments because the commas of a braced list split it
// into several macro arguments.
#define START_OR_SKIP(run, ...)                                                                    \
    auto run = start(__VA_ARGS__);                                                                 \
    if (!run) HF_DEVICE_MISSING("no OpenGL context here: " << err.str())

TEST_F(OffscreenRun, AnInputFileFramesThenAScreenshotOfTheWindowsSize) {
    const auto shot = dir / "shot.png";
    const auto input = dir / "in.txt";
    // Dismiss the start screen, then open the exit question, as the headless runner's test does.
    std::ofstream(input) << "wait 2\npress e\nwait 2\ntap exitButton\nwait 1\n";
    // This goes through the single call that does the whole run, so the picture and the dump are
    // there to read once it returns.
    int status = runDesktop(hollowfield(),
                            options({"--frames", "6", "--dt", "0.0166667", "--size", "320x200",
                                     "--input", input.string(), "--screenshot", shot.string(),
                                     "--mute", "--dump", (dir / "d.json").string()}),
                            err);
    if (status == 1) HF_DEVICE_MISSING("no OpenGL context here: " << err.str());
    ASSERT_EQ(status, 0) << err.str();
    EXPECT_EQ(pngSize(shot), glm::ivec2(320, 200));
    std::ifstream in(dir / "d.json");
    const auto dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["frame"], 6);
    // Starts as false, so a dump that lacks the object fails like one in which it is hidden.
    bool panelShown = false;
    for (const auto& o : dump["objects"])
        if (o["id"] == "yesNo") panelShown = o["activeSelf"];
    EXPECT_TRUE(panelShown);
}

TEST_F(OffscreenRun, ResizingKeepsRenderingAtTheNewSize) {
    const auto shot = dir / "resized.png";
    START_OR_SKIP(run,
                  {"--frames", "6", "--size", "320x200", "--screenshot", shot.string(), "--mute"});
    Engine& engine = run->game().engine();
    ASSERT_TRUE(run->frame());
    ASSERT_TRUE(run->frame());
    EXPECT_EQ(engine.screenSize(), glm::ivec2(320, 200));
    // Comes between two frames of a run under way, after two frames at the old size. The picture
    // written at the end must have the new size, not the one asked for at the start.
    run->platform().window().resize({400, 300});
    // Runs the four frames left of the six; frame() returns false once the limit is reached.
    while (run->frame()) {
    }
    EXPECT_EQ(engine.time().frameCount, 6);
    EXPECT_EQ(engine.screenSize(), glm::ivec2(400, 300));
    // Called after the last frame and before the picture is read; its status is what the program
    // would return.
    EXPECT_EQ(run->finish(), 0) << err.str();
    EXPECT_EQ(pngSize(shot), glm::ivec2(400, 300));
}

TEST_F(OffscreenRun, WithoutASoundCardTheGameStartsAndSaysSo) {
    START_OR_SKIP(run, {"--frames", "2", "--size", "320x200"});
    while (run->frame()) {
    }
    // A missing sound device is no failure: the status stays 0 and only a line on the error stream
    // tells of it.
    EXPECT_EQ(run->finish(), 0);
    EXPECT_NE(err.str().find("AUDIO: no sound device"), std::string::npos) << err.str();
    // Ends the first run before the second starts, so that two runs never live in the process at
    // once.
    run.reset();

    // A stream of its own, so that the first run's line about sound cannot pass for this one's.
    std::ostringstream muted;
    int status = 0;
    auto quiet = DesktopRun::start(
        hollowfield(), options({"--mute", "--frames", "1", "--size", "320x200"}), muted, status);
    ASSERT_TRUE(quiet);
    EXPECT_NE(muted.str().find("AUDIO: muted (--mute); no sound device"), std::string::npos)
        << muted.str();
}

TEST_F(OffscreenRun, FocusLossLetsGoAndHotKeysStayWithTheWindow) {
    START_OR_SKIP(run, {"--size", "320x200", "--mute"});
    Engine& engine = run->game().engine();
    Input& input = engine.input();
    SdlPlatform& platform = run->platform();
    PlatformBackend::Poll poll;
    // Key presses are built by hand and handed straight to the platform, so no keyboard is needed.
    // The helper makes presses only: no event in this test lets go of W.
    auto key = [](SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    };
    platform.handle(key(SDLK_w), input, poll);
    // The checks follow the order of a frame: events first, then beginFrame(), then the queries.
    input.beginFrame(0.016f);
    ASSERT_TRUE(input.getKey("w"));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    platform.handle(focus, input, poll);
    input.beginFrame(0.016f);
    // A key let go while another window has the focus sends no release here, so losing the focus
    // has to release W itself. The game sees an ordinary release; otherwise the player would go on
    // walking.
    EXPECT_FALSE(input.getKey("w"));
    EXPECT_TRUE(input.getKeyUp("w"));

    // F3 asks for the overlay, F11 and Alt+Enter toggle full screen; the game sees none of them.
    platform.handle(key(SDLK_F3), input, poll);
    EXPECT_TRUE(poll.toggleOverlay);
    // Remembered so that the checks hold whichever way the window starts: F11 flips the state, and
    // Alt+Enter flips it back.
    const bool wasFullscreen = platform.window().fullscreen();
    platform.handle(key(SDLK_F11), input, poll);
    EXPECT_NE(platform.window().fullscreen(), wasFullscreen);
    platform.handle(key(SDLK_RETURN, KMOD_LALT), input, poll);
    EXPECT_EQ(platform.window().fullscreen(), wasFullscreen);
    input.beginFrame(0.016f);
    EXPECT_FALSE(input.getKey("f3"));
    EXPECT_FALSE(input.getKey("f11"));
    EXPECT_FALSE(input.getKey("return"));
}

// Mouse look needs no option: it is on while the game hides the cursor, unless the run's option or,
// without one, the player's preference (read every frame) turns it off.
TEST_F(OffscreenRun, MouseLookIsOnUnlessTheRunOrThePreferenceTurnsItOff) {
    // Plays one frame of input by hand and returns whether mouse look is on. The cursor is set
    // before the poll, because polling is where the platform takes up the cursor's state and the
    // preference.
    const auto looks = [](DesktopRun& run, bool cursorHidden) {
        Input& input = run.game().engine().input();
        input.setCursorVisible(!cursorHidden);
        run.platform().pollInput(input, 0.016f);
        input.beginFrame(0.016f);
        return run.platform().input().mouseLook();
    };
    {
        // Each of the three runs lives in its own block and is gone before the next one starts.
        START_OR_SKIP(run, {"--size", "320x200", "--mute"});
        Prefs& prefs = run->game().engine().prefs();
        EXPECT_TRUE(looks(*run, true)) << "on by default";
        EXPECT_FALSE(looks(*run, false)) << "a shown cursor is the pointer";
        // Turns mouse look back on, which the click below depends on.
        EXPECT_TRUE(looks(*run, true));

        // While it looks around, a click is E.
        Input& input = run->game().engine().input();
        PlatformBackend::Poll poll;
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.state = SDL_PRESSED;
        run->platform().handle(click, input, poll);
        input.beginFrame(0.016f);
        EXPECT_TRUE(input.getKeyDown("e"));
        // The pointer has to stay up, or one click would act twice, as E and as a press on the
        // screen.
        EXPECT_FALSE(input.pointerHeld());

        // The settings turn it off, then on again, in the middle of the run.
        prefs.setFloat("mouseLook", 0.0f);
        // No button release was sent, so E is still down at this point. Ending the capture has to
        // let go of it, or the key would stay held.
        EXPECT_FALSE(looks(*run, true)) << "off by the preference";
        EXPECT_TRUE(input.getKeyUp("e")) << "the click let go of E with the capture";
        prefs.setFloat("mouseLook", 1.0f);
        EXPECT_TRUE(looks(*run, true)) << "on again";
    }
    {
        START_OR_SKIP(run, {"--size", "320x200", "--mute", "--no-mouse-look"});
        // The runs of this test share one preferences file, so the value is set here and not taken
        // for granted. It goes against the option, so that the result shows which of the two wins.
        run->game().engine().prefs().setFloat("mouseLook", 1.0f);
        EXPECT_FALSE(looks(*run, true)) << "the option wins over the preference";
    }
    {
        START_OR_SKIP(run, {"--size", "320x200", "--mute", "--mouse-look"});
        run->game().engine().prefs().setFloat("mouseLook", 0.0f);
        EXPECT_TRUE(looks(*run, true)) << "the option wins over the preference";
    }
}

// A bad game identifier for the in-process adverts is said on standard error; the game runs on.
TEST_F(OffscreenRun, ABadAdvertGameIdentifierRunsTheGameWithoutAdverts) {
    START_OR_SKIP(run, {"--size", "320x200", "--mute", "--scene", "map range", "--ads", "local",
                        "--ads-game-id", "12ab"});
    // Stepping frames shows that the game goes on after the complaint and does not merely start.
    ASSERT_TRUE(run->frame());
    ASSERT_TRUE(run->frame());
    EXPECT_NE(err.str().find("ADS: the game identifier \"12ab\" is not seven decimal digits; the "
                             "game runs without adverts"),
              std::string::npos)
        << err.str();
    // Without adverts the engine can still be asked about them; it answers that none is ready.
    EXPECT_FALSE(run->game().engine().ads().isReady("video"));
    EXPECT_EQ(run->game().engine().time().frameCount, 2);
}

// The in-process advert's placeholder, drawn by the game's renderer: a dark screen with its words
// in the middle, and the close "X" at the top right only once it may be closed.
TEST_F(OffscreenRun, TheAdvertPlaceholderIsADarkScreenWithItsWordsThenAClose) {
    START_OR_SKIP(run, {"--size", "640x360", "--mute", "--scene", "map range", "--ads", "local",
                        "--ads-game-id", "1234567"});
    ASSERT_TRUE(run->frame());
    EXPECT_NE(err.str().find("ADS: local adverts for game 1234567"), std::string::npos)
        << err.str();
    // The presenter below works outside the run's own frames, so the window's OpenGL context has
    // to be made current by hand first.
    run->platform().window().makeCurrent();
    // The placeholder has an engine of its own, apart from the running game's, and the presenter
    // draws that one.
    AdvertPlaceholder placeholder;
    auto presenter = makePresenter(placeholder.engine(), HF_ASSETS_DIR);
    // Light pixels (the letters) in a region given in fractions of the image, and dark ones
    // overall.
    struct Counts {
        int light = 0, dark = 0, all = 0;
    };
    // Draws one picture for the given seconds left, saves it and counts its pixels from the file.
    // Dark pixels are counted over the whole image, light ones only inside the region. A file that
    // cannot be read gives three zeros.
    auto draw = [&](double secondsLeft, const char* name, float x0, float y0, float x1, float y1) {
        placeholder.update({640, 360}, secondsLeft);
        presenter->render({640, 360});
        const auto file = dir / name;
        std::string error;
        EXPECT_TRUE(presenter->saveScreenshot(file, error)) << error;
        int w = 0, h = 0, n = 0;
        // The last argument asks for three channels whatever the file holds, so pixels are 3 bytes
        // apart below and `n` plays no part.
        unsigned char* px = stbi_load(file.string().c_str(), &w, &h, &n, 3);
        Counts c;
        if (!px) return c;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = px + 3 * (y * w + x);
                // Both limits are put on the sum of the three channels: an average below 40 is
                // dark, one above 160 is light, and what lies between counts as neither.
                const int sum = p[0] + p[1] + p[2];
                c.dark += sum < 3 * 40;
                ++c.all;
                // The region includes its left and top edges and leaves out the right and bottom
                // ones: 0.2 to 0.8 of a width of 640 is columns 128 to 511.
                const bool inside = x >= x0 * w && x < x1 * w && y >= y0 * h && y < y1 * h;
                c.light += inside && sum > 3 * 160;
            }
        stbi_image_free(px);
        return c;
    };
    const Counts counting = draw(4.2, "counting.png", 0.2f, 0.3f, 0.8f, 0.7f);
    // The picture has 640 * 360 = 230400 pixels, so more than 184320 of them must be dark; the
    // rest is room for the words and their soft edges.
    EXPECT_GT(counting.dark, counting.all * 8 / 10);
    EXPECT_GT(counting.light, 50) << "the words in the middle";
    // Looks at one corner twice, the right 15% and top 20% of the screen: it must hold no light
    // pixel while seconds are left, and some once none are.
    EXPECT_EQ(draw(4.2, "no_close.png", 0.85f, 0.0f, 1.0f, 0.2f).light, 0);
    EXPECT_GT(draw(0.0, "close.png", 0.85f, 0.0f, 1.0f, 0.2f).light, 20) << "the X";
}

} // namespace
} // namespace hf
