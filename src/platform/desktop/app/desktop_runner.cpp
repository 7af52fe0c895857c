/*
 * Assembles one windowed run and drives it to its exit status. Starting goes in order of
 * dependence: input script, window, game, first scene, output files, presenters, player and
 * finally the frame loop that ties them together. Each frame makes the window's context current
 * and hands over to that loop until it reports the end; finishing then writes the outputs and
 * picks the status. A start that fails returns null, and the parts made so far are released by
 * their owner.
 */
#include "platform/desktop/app/desktop_runner.h"

#include "platform/ads/local_ads.h"
#include "platform/app/advert_placeholder.h"
#include "platform/app/data_directory.h"
#include "platform/app/frame_loop.h"
#include "platform/app/game.h"
#include "platform/app/input_recorder.h"
#include "platform/app/presented_frame_capture.h"
#include "platform/app/presenter.h"
#include "platform/app/run_files.h"
#include "platform/app/scripted_player.h"
#include "platform/desktop/app/detail/preferred_language.h"
#include "platform/desktop/app/detail/sdl_platform.h"
#include "platform/desktop/app/detail/sound_output.h"

#include <chrono>
#include <iostream>

namespace hf {

// In the order they are made; they go in reverse, the renderer before the game it draws and the
// window whose context it uses.
struct DesktopRun::Parts {
    std::ostream& out;
    std::ostream& err;
    CommandLine options;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Game> game;
    std::unique_ptr<Presenter> presenter;
    LocalAds* ads = nullptr; // the game's engine owns it; null without --ads local
    std::unique_ptr<AdvertPlaceholder> advert;
    std::unique_ptr<Presenter> advertPresenter;
    std::unique_ptr<ScriptedPlayer> player;
    DumpWriter dump;
    InputRecorder recorder;
    // Built from references to the player, platform and presenter above, so it stays last in order
    // to be destroyed first.
    std::unique_ptr<FrameLoop> loop;
};

std::unique_ptr<DesktopRun> DesktopRun::start(const GameDefinition& definition,
                                              const CommandLine& options,
                                              std::ostream& err,
                                              int& status) {
    return start(definition, options, std::cout, err, status);
}

std::unique_ptr<DesktopRun> DesktopRun::start(const GameDefinition& definition,
                                              const CommandLine& options,
                                              std::ostream& out,
                                              std::ostream& err,
                                              int& status) {
    // The empty braces fill the remaining members in declaration order, so a member added to Parts
    // needs its place here too.
    auto parts = std::unique_ptr<Parts>(
        new Parts{out, err, options, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
    // Set up front so that the early returns below report 2 without saying so; only a failed
    // window changes it to 1, and only the end of the function to 0.
    status = 2;
    std::optional<InputScript> script;
    if (!loadInputScript(options, script, err)) return nullptr;

    // The platform's lines go to the engine's log once there is one.
    auto engineLog = std::make_shared<Log*>(nullptr);
    // The callback holds a shared cell, not the log itself, so copies handed out before the game
    // exists switch from `err` to the engine's log once the cell is filled. It keeps a reference
    // to `err`, which must therefore outlive the run.
    auto logLine = [engineLog, &err](const std::string& line) {
        if (*engineLog)
            (*engineLog)->write(line);
        else
            err << line << "\n";
    };

    WindowOptions window;
    window.size = options.windowSize;
    window.fullscreen = options.fullscreen;
    window.vsync = options.vsync;
    std::string error;
    // The window opens before the game is built because the game's screen size is read from its
    // drawable area.
    parts->platform = SdlPlatform::open(window, options.mouseLook, logLine, error);
    if (!parts->platform) {
        err << "hollowfield: " << error << "\n";
        status = 1;
        return nullptr;
    }
    SdlWindow& sdlWindow = parts->platform->window();

    GameOptions gameOptions;
    gameOptions.assets = options.assets ? *options.assets : definition.defaultAssets;
    gameOptions.prefs = options.prefs;
    gameOptions.language = options.language ? *options.language : preferredLanguage();
    gameOptions.seed = options.seed;
    gameOptions.noNavCache = options.noNavCache;
    gameOptions.screenSize = parts->platform->drawableSize();
    gameOptions.installDevices = [mute = options.mute](Engine& engine) {
        installSoundOutput(engine, mute);
    };
    gameOptions.logSink = [&err](const std::string& line) { err << line << "\n"; };
    GameDefinition played = definition;
    if (options.ads == AdsChoice::Local) {
        // Real time for the adverts: a phone's advert plays on while the app is suspended.
        auto local = std::make_unique<LocalAds>(
            [begin = std::chrono::steady_clock::now()] {
                // The start point is captured when the lambda is made, so this clock counts
                // seconds from about 0, and a steady clock is unaffected by changes to the system
                // time.
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin)
                    .count();
            },
            logLine);
        // The plain pointer has to be taken before the move, which hands ownership to the game's
        // options.
        parts->ads = local.get();
        gameOptions.ads = std::move(local);
        // Only the copy is changed; the caller's definition is const and stays as it was.
        if (options.adsGameId) played.adsGameId = *options.adsGameId;
    }
    // Copied because the options are moved into the game on the next line, while the presenters
    // further down still need the folder.
    const std::filesystem::path assets = gameOptions.assets;
    parts->game = std::make_unique<Game>(played, std::move(gameOptions));
    Engine& engine = parts->game->engine();
    *engineLog = &engine.log();
    // The platform keeps a pointer to something the game's engine owns, which is why the
    // destructor resets it before the parts go.
    parts->platform->setPreferences(&engine.prefs());

    std::vector<std::string> errors;
    // Errors are collected and printed one per line; the status is still 2 from the top.
    if (!parts->game->startScene(options.scene ? *options.scene : definition.firstScene, errors)) {
        for (const auto& e : errors) err << e << "\n";
        return nullptr;
    }
    if (!parts->dump.open(options, err)) return nullptr;
    if (!openRecording(options, engine, parts->recorder, err)) return nullptr;

    // The game's screenshots are taken from the frames this presenter draws.
    auto& capture = engine.addService(
        std::make_unique<PresentedFrameCapture>(engine.log(), gameDataDirectory()));
    parts->presenter = std::make_unique<CapturingPresenter>(makePresenter(engine, assets), capture);
    engine.log().write("WINDOW: " + sdlWindow.describe());
    if (!sdlWindow.vsyncRefusal().empty())
        engine.log().write("WINDOW: the swap interval was refused (" + sdlWindow.vsyncRefusal() +
                           "); the frame-rate target paces the frames");
    if (!sdlWindow.controllersRefusal().empty())
        engine.log().write("INPUT: no game controllers (" + sdlWindow.controllersRefusal() + ")");

    // The advert placeholder has an engine of its own and so gets a second presenter, reading from
    // the same assets folder as the game's.
    if (parts->ads) {
        parts->advert = std::make_unique<AdvertPlaceholder>();
        parts->advertPresenter = makePresenter(parts->advert->engine(), assets);
    }

    // The player is made even without an input file; the script is then an empty optional.
    parts->player = std::make_unique<ScriptedPlayer>(*parts->game, std::move(script), options.dt);
    parts->player->setRecorder(&parts->recorder);
    parts->player->setScreenFromScript(false); // the game lays out for the window it is drawn in
    FrameLoopSettings settings;
    settings.vsync = sdlWindow.vsync();
    settings.maxFps = options.maxFps;
    // Without the fixed step option the setting keeps its default, although the player above
    // receives `dt` either way.
    if (options.fixedDt) settings.fixedDt = options.dt;
    settings.frames = options.frames;
    settings.screenshot = options.screenshot;
    if (parts->ads) {
        settings.advert = parts->ads;
        settings.advertPlaceholder = parts->advert.get();
        settings.advertPresenter = parts->advertPresenter.get();
    }
    // A plain pointer stays good after `parts` is moved below, since the move changes the owner
    // and not the address of the Parts. The loop belongs to those Parts, so the callback can't
    // outlive them.
    Parts* p = parts.get();
    parts->loop = std::make_unique<FrameLoop>(
        engine, *parts->player, *parts->platform, *parts->presenter, settings,
        [p](long long frame, bool last) { p->dump.afterFrame(p->game->engine(), frame, last); });
    status = 0;
    // The constructor is private, which puts it out of reach of std::make_unique.
    return std::unique_ptr<DesktopRun>(new DesktopRun(std::move(parts)));
}

DesktopRun::DesktopRun(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

// This body runs before parts_ is destroyed, so the platform, window and game are all still alive
// here.
DesktopRun::~DesktopRun() {
    // The game's preferences go before the window.
    parts_->platform->setPreferences(nullptr);
    // The renderer lets go of its objects in its own context.
    parts_->platform->window().makeCurrent();
}

bool DesktopRun::frame() {
    // OpenGL calls go to whichever context is current on the thread, so the run claims its own
    // again each frame in case other code switched it.
    parts_->platform->window().makeCurrent();
    return parts_->loop->runFrame();
}

int DesktopRun::finish() {
    Engine& engine = parts_->game->engine();
    // Both results are stored before being tested, so a failed dump doesn't keep the recording
    // from being finished, nor the hash and preferences from being written.
    const bool dumped = parts_->dump.finish(engine, parts_->err);
    const bool recorded = finishRecording(parts_->recorder, parts_->err);
    printStateHash(parts_->options, engine, parts_->out);
    engine.prefs().flush();
    // A screenshot error alone gives 2, even when dump and recording went well.
    if (!parts_->loop->screenshotError().empty()) {
        parts_->err << parts_->loop->screenshotError() << "\n";
        return 2;
    }
    return dumped && recorded ? 0 : 2;
}

Game& DesktopRun::game() { return *parts_->game; }
SdlPlatform& DesktopRun::platform() { return *parts_->platform; }
Presenter& DesktopRun::presenter() { return *parts_->presenter; }
FrameLoop& DesktopRun::loop() { return *parts_->loop; }

int runDesktop(const GameDefinition& definition, const CommandLine& options, std::ostream& err) {
    return runDesktop(definition, options, std::cout, err);
}

int runDesktop(const GameDefinition& definition,
               const CommandLine& options,
               std::ostream& out,
               std::ostream& err) {
    int status = 0;
    auto run = DesktopRun::start(definition, options, out, err, status);
    // By now start has set the status to 1 or 2 and written the reason to `err`.
    if (!run) return status;
    while (run->frame()) {
    }
    // The return value is computed while the run is alive; its destructor follows as the function
    // exits.
    return run->finish();
}

} // namespace hf
