#include "platform/app/headless_runner.h"

#include "platform/app/game.h"
#include "platform/app/scripted_player.h"
#include "platform/app/state_dump.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace hf {

namespace {

bool readFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

} // namespace

int runHeadless(const CommandLine& options, std::ostream& err) {
    std::optional<InputScript> script;
    if (options.input) {
        std::string text;
        if (!readFile(*options.input, text)) {
            err << options.input->string() << ": cannot be read\n";
            return 2;
        }
        auto parsed = InputScript::parse(text);
        if (auto* e = std::get_if<InputScriptError>(&parsed)) {
            err << options.input->string() << ":" << e->line << ": " << e->message << "\n";
            return 2;
        }
        script = std::move(std::get<InputScript>(parsed));
    }

    GameOptions gameOptions;
    gameOptions.assets = options.assets ? *options.assets : defaultAssetsFolder();
    gameOptions.prefs = options.prefs;
    gameOptions.language = options.language;
    gameOptions.seed = options.seed;
    Game game(std::move(gameOptions));
    Engine& engine = game.engine();
    engine.log().setSink([&err](const std::string& line) { err << line << "\n"; });

    std::vector<std::string> errors;
    if (!engine.loadScene(options.scene ? *options.scene : kMenuSceneName, errors)) {
        for (const auto& e : errors) err << e << "\n";
        return 2;
    }

    std::ofstream dump;
    if (options.dump) {
        dump.open(*options.dump, std::ios::binary | std::ios::trunc);
        if (!dump) {
            err << options.dump->string() << ": cannot be written\n";
            return 2;
        }
    }

    ScriptedPlayer player(game, std::move(script), options.dt);
    long long frames = options.frames ? *options.frames : player.scriptFrames();
    for (long long f = 0; f < frames; ++f) {
        bool running = player.step();
        bool last = f + 1 == frames || !running;
        if (dump.is_open() && options.dumpEvery > 0 && ((f + 1) % options.dumpEvery == 0 || last))
            dump << dumpState(engine).dump() << "\n";
        if (!running) break;
    }
    if (dump.is_open() && options.dumpEvery == 0) dump << dumpState(engine).dump(1) << "\n";
    engine.prefs().flush();
    return 0;
}

} // namespace hf
