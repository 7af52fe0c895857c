/*
 * Runs a game for a number of frames with no window, drawing through null devices. The input file
 * is read first, then the game is built and its scene loaded, and the dump and recording are
 * opened before the first frame so that they cover the run from its start. A step that fails
 * reports to err and makes the exit code 2; a full run returns 0.
 */
#include "platform/app/headless_runner.h"

#include "platform/app/game.h"
#include "platform/app/input_recorder.h"
#include "platform/app/run_files.h"
#include "platform/app/scripted_player.h"
#include "platform/core/screen_capture.h"
#include "platform/graphics/camera_pass.h"
#include "platform/graphics/graphics_device.h"

#include <iostream>

namespace hf {

// Does nothing without a scene; otherwise the drawer takes the engine's current screen size before
// each pass, so a changed size is followed.
void renderWithoutWindow(Engine& engine, NullCameraDrawer& drawer) {
    const Scene* scene = engine.scene();
    if (!scene) return;
    drawer.setScreenSize(engine.screenSize());
    renderCameras(*scene, graphicsDevice(engine), drawer);
}

int runHeadless(const GameDefinition& definition, const CommandLine& options, std::ostream& err) {
    return runHeadless(definition, options, std::cout, err);
}

int runHeadless(const GameDefinition& definition,
                const CommandLine& options,
                std::ostream& out,
                std::ostream& err) {
    std::optional<InputScript> script;
    if (!loadInputScript(options, script, err)) return 2;

    GameOptions gameOptions;
    gameOptions.assets = options.assets ? *options.assets : definition.defaultAssets;
    gameOptions.prefs = options.prefs;
    gameOptions.language = options.language;
    gameOptions.seed = options.seed;
    gameOptions.noNavCache = options.noNavCache;
    // The screen a window of that size would have: scripts size their images by it.
    gameOptions.screenSize = options.windowSize;
    gameOptions.logSink = [&err](const std::string& line) { err << line << "\n"; };
    Game game(definition, std::move(gameOptions));
    Engine& engine = game.engine();
    engine.addService(std::make_unique<NullScreenCapture>(engine.log()));

    std::vector<std::string> errors;
    if (!game.startScene(options.scene ? *options.scene : definition.firstScene, errors)) {
        for (const auto& e : errors) err << e << "\n";
        return 2;
    }

    DumpWriter dump;
    if (!dump.open(options, err)) return 2;

    InputRecorder recorder;
    if (!openRecording(options, engine, recorder, err)) return 2;

    ScriptedPlayer player(game, std::move(script), options.dt);
    // The player is given a pointer, so the recorder is declared first and outlives it.
    player.setRecorder(&recorder);
    // The cameras' scripts get their render callbacks after each frame, as in a window.
    NullCameraDrawer drawer;
    // An explicit frame count wins over the input script's length. With zero frames the loop is
    // skipped, yet the closing steps below still run.
    long long frames = options.frames ? *options.frames : player.scriptFrames();
    for (long long f = 0; f < frames; ++f) {
        bool running = player.step();
        // Frames are numbered from one: of three, f = 2 reports frame 3 as the last. A game that
        // stops sooner marks its own final frame.
        dump.afterFrame(engine, f + 1, f + 1 == frames || !running);
        if (!running) break;
        renderWithoutWindow(engine, drawer);
    }
    // Both results are stored before they are combined, so a failed dump does not keep the
    // recording from being finished.
    const bool dumped = dump.finish(engine, err);
    const bool recorded = finishRecording(recorder, err);
    printStateHash(options, engine, out);
    engine.prefs().flush();
    return dumped && recorded ? 0 : 2;
}

} // namespace hf
