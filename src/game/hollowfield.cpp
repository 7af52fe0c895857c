/*
 * Fills in the definition that starts the game. Registration sits in a callback, so it runs only
 * once an engine and assets folder are supplied.
 */
#include "game/hollowfield.h"

#include "game/registration.h"

namespace hf {

std::filesystem::path defaultAssetsFolder() { return HF_ASSETS_DIR; }

GameDefinition hollowfield() {
    GameDefinition game;
    game.install = [](Engine& engine, const std::filesystem::path& assets) {
        registerEverything(engine, assets);
    };
    game.defaultAssets = defaultAssetsFolder();
    game.firstScene = kMenuSceneName;
    game.adsGameId = HF_ADS_GAME_ID;
    return game;
}

} // namespace hf
