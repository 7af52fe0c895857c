// The game the fuzz targets play their inputs in. It outlives the inputs: building its registry
// and services for each one would leave little time for the code under test.
#pragma once

#include "game/hollowfield.h"
#include "platform/app/game.h"

namespace hf::fuzz {

inline Game& sharedGame() {
    static Game game(hollowfield(), [] {
        GameOptions options;
        options.assets = HF_ASSETS_DIR;
        options.memoryPrefs = true;
        options.language = "en";
        return options;
    }());
    return game;
}

} // namespace hf::fuzz
