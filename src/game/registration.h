// The game's classes on an engine: every engine component and every script folder, the scene
// systems and the services scene files name assets through.
#pragma once

#include "game/hollowfield.h"

#include <filesystem>

namespace hf {

class Engine;

// Registers every engine component and game script with `engine`, installs its scene systems and
// the services that scene files name assets through (the sounds of `assets`/sounds).
void registerEverything(Engine& engine,
                        const std::filesystem::path& assets = defaultAssetsFolder());

} // namespace hf
