#include "platform/app/game.h"

#include "frontend/frontend_scripts.h"
#include "items/item_scripts.h"
#include "platform/ads/ads_game_id.h"
#include "platform/anim/anim_components.h"
#include "platform/app/system_language.h"
#include "platform/audio/audio_components.h"
#include "platform/graphics/graphics_components.h"
#include "platform/graphics/graphics_device.h"
#include "platform/physics/physics_components.h"
#include "platform/ui/ui_components.h"
#include "player/player_scripts.h"
#include "world/world_scripts.h"

#include <cstdlib>

namespace hf {

std::filesystem::path defaultAssetsFolder() { return HF_ASSETS_DIR; }

void registerEverything(Engine& engine, const std::filesystem::path& assets) {
    registerUiComponents(engine.registry());
    registerAnimComponents(engine.registry());
    registerPhysicsComponents(engine.registry());
    registerAudioComponents(engine.registry());
    registerGraphicsComponents(engine.registry());
    registerFrontendScripts(engine.registry());
    registerPlayerScripts(engine.registry());
    registerItemScripts(engine.registry());
    registerWorldScripts(engine.registry());
    installAudio(engine, assets / "sounds");
    installGraphics(engine);
    engine.addSystemFactory(makeUiSystem);
    engine.addSystemFactory(makePhysicsWorld);
    engine.addSystemFactory(makeAnimatorSystem);
    engine.addSystemFactory(makeAudioSystem);
}

namespace {

std::unique_ptr<Engine> makeEngine(GameOptions& options) {
    EngineConfig config;
    config.seed = options.seed;
    config.screenSize = options.screenSize;
    config.systemLanguage =
        options.language ? *options.language : detectSystemLanguage(std::getenv);
    config.adsGameId = HF_ADS_GAME_ID;
    config.ads = std::move(options.ads);
    // The preferences file is read before the engine (and its log) exists: keep early warnings
    // until the log is there, then send every later one straight to it.
    struct WarnTarget {
        Log* log = nullptr;
        std::vector<std::string> early;
    };
    auto target = std::make_shared<WarnTarget>();
    auto warn = [target](const std::string& line) {
        if (target->log)
            target->log->write(line);
        else
            target->early.push_back(line);
    };
    if (!isValidAdsGameId(config.adsGameId))
        warn("ADS: the configured game identifier is not seven digits; adverts stay off");
    if (!options.memoryPrefs) {
        std::filesystem::path file = options.prefs ? *options.prefs : Prefs::defaultFile();
        config.prefs = std::make_unique<Prefs>(file, warn);
    }
    auto engine = std::make_unique<Engine>(std::move(config));
    if (options.logSink) engine->log().setSink(std::move(options.logSink));
    target->log = &engine->log();
    for (const auto& w : target->early) engine->log().write(w);
    return engine;
}

} // namespace

Game::Game(GameOptions options) : scenes_(options.assets / "scenes"), engine_(makeEngine(options)) {
    if (options.installDevices) options.installDevices(*engine_);
    registerEverything(*engine_, options.assets);
    engine_->setSceneSource(&scenes_);
}

} // namespace hf
