/*
 * Builds an engine from a game's definition and a run's options, ready to load a scene. makeEngine
 * settles the configuration, preferences, log and number settings; the constructor then adds
 * devices, services and the scene source in that order. The options are used up on the way, since
 * the adverts service and log sink are moved out of them.
 */
#include "platform/app/game.h"

#include "platform/ads/ads_game_id.h"
#include "platform/core/number_conventions.h"
#include "platform/nav/nav_options.h"

namespace hf {

namespace {

std::unique_ptr<Engine> makeEngine(const GameDefinition& definition, GameOptions& options) {
    EngineConfig config;
    config.seed = options.seed;
    config.screenSize = options.screenSize;
    config.systemLanguage =
        options.language ? *options.language : detectSystemLanguage(options.environment);
    config.adsGameId = definition.adsGameId;
    config.ads = std::move(options.ads);
    // The preferences file is read before the engine (and its log) exists: keep early warnings
    // until the log is there, then send every later one straight to it.
    struct WarnTarget {
        Log* log = nullptr;
        std::vector<std::string> early;
    };
    // Shared, because warn captures it by copy: the copy given to Prefs keeps the target alive if
    // it is called after this function has returned.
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
        // With memoryPrefs set this is skipped, so a path in options.prefs has no effect.
        std::filesystem::path file = options.prefs ? *options.prefs : Prefs::defaultFile();
        config.prefs = std::make_unique<Prefs>(file, warn);
    }
    auto engine = std::make_unique<Engine>(std::move(config));
    // The sink goes in before the early warnings are replayed, or they would not be echoed to it.
    if (options.logSink) engine->log().setSink(std::move(options.logSink));
    target->log = &engine->log();
    for (const auto& w : target->early) engine->log().write(w);
    const NumberLocale numbers = options.numberLocale
                                     ? *options.numberLocale
                                     : numberLocaleFromEnvironment(options.environment);
    // This waits for the engine because its system language decides the separator when the number
    // settings name no usable locale.
    engine->addService(std::make_unique<NumberConventions>(
        decimalSeparatorFor(numbers, engine->systemLanguage(),
                            [&](const std::string& line) { engine->log().write(line); })));
    return engine;
}

} // namespace

// scenes_ is declared before engine_ and so destroyed after it: the engine holds a pointer to the
// library and must not outlive it.
Game::Game(const GameDefinition& definition, GameOptions options)
    : scenes_(options.assets / "scenes", options.assets / "pieces"),
      engine_(makeEngine(definition, options)) {
    if (options.installDevices) options.installDevices(*engine_);
    if (options.noNavCache) {
        auto nav = std::make_unique<NavOptions>();
        nav->useCache = false;
        engine_->addService(std::move(nav));
    }
    if (definition.install) definition.install(*engine_, options.assets);
    engine_->setSceneSource(&scenes_);
}

bool Game::startScene(std::string_view name, std::vector<std::string>& errors) {
    const std::vector<std::string> clashes = scenes_.nameClashes();
    if (!clashes.empty()) {
        // Clashes are appended, so messages already in the caller's list stay.
        errors.insert(errors.end(), clashes.begin(), clashes.end());
        return false;
    }
    return engine_->loadScene(name, errors);
}

} // namespace hf
