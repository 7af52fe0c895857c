// Game: an engine set up with every class, system and service of a game and the scene files of an
// assets folder. The desktop and headless runners and the scenario tests all start here.
#pragma once

#include "platform/app/detail/number_locale.h"
#include "platform/app/game_definition.h"
#include "platform/app/system_language.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_library.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hf {

struct GameOptions {
    std::filesystem::path assets;               // holds scenes/ and sounds/
    std::optional<std::filesystem::path> prefs; // the preferences file; the player's own when unset
    bool memoryPrefs = false;                   // keep preferences in memory only
    std::optional<std::string> language;        // overrides the system language
    // Where the device's settings are read when these options leave them out (the system
    // language, the number settings): the process environment, or a test's own.
    EnvLookup environment = std::getenv;
    // The device's number settings; from `environment` when unset. A backend whose device keeps
    // them elsewhere (a phone's locale) supplies them here.
    std::optional<NumberLocale> numberLocale;
    bool noNavCache = false; // every navigation mesh is built, none cached
    std::uint32_t seed = 1;
    glm::ivec2 screenSize{1280, 720};
    std::unique_ptr<AdsService> ads; // unsupported when null
    // Where every line of the engine's log is echoed from the engine's first moment on, the
    // preferences' start-up warnings included: what the user sees (standard error for a runner).
    Log::Sink logSink;
    // Called with the new engine before the game's services are installed: where a runner adds
    // its own devices (the desktop's sound output); the null ones fill whatever it leaves out.
    std::function<void(Engine&)> installDevices;
};

class Game {
public:
    Game(const GameDefinition& definition, GameOptions options);

    Engine& engine() { return *engine_; }
    SceneLibrary& scenes() { return scenes_; }
    // Loads a run's first scene. A scene folder at fault as a whole (two files declaring one
    // name) stops the run before it starts, as it fails a scene check, whichever scene is asked
    // for: else a later scene change would find out mid-game.
    bool startScene(std::string_view name, std::vector<std::string>& errors);

private:
    SceneLibrary scenes_;
    std::unique_ptr<Engine> engine_;
};

} // namespace hf
