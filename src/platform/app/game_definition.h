// What a game gives the platform's runners: how an engine learns its classes, systems and services,
// where its assets are and which scene it opens in. The runners know a game through this alone,
// so the platform depends on no game and another backend (a phone's) takes the same definition.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace hf {

class Engine;

struct GameDefinition {
    // Registers every component and script with a new engine, installs its scene systems and the
    // services that scene files name assets through (found under `assets`).
    std::function<void(Engine& engine, const std::filesystem::path& assets)> install;
    // The assets folder when no option names one.
    std::filesystem::path defaultAssets;
    // The scene a run opens in when no option names one.
    std::string firstScene;
    // The advertising service's identifier of the game (seven digits; adverts stay off otherwise).
    std::string adsGameId;
};

} // namespace hf
