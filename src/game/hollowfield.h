// Hollowfield as the platform's runners take it: its classes, its assets folder, its first scene
// and its advertising identifier.
#pragma once

#include "platform/app/game_definition.h"

#include <filesystem>

namespace hf {

// Where the game's assets are when no option says otherwise (this tree's assets/).
std::filesystem::path defaultAssetsFolder();
// The name of the scene the game opens in.
inline constexpr const char* kMenuSceneName = "menu";

GameDefinition hollowfield();

} // namespace hf
