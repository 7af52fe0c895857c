// The game the fuzz targets play their inputs in. It outlives the inputs: building its registry
// and services for each one would leave little time for the code under test.
#pragma once

#include "game/hollowfield.h"
#include "platform/app/game.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace hf::fuzz {

// A navigation cache of the run's own under TMPDIR, removed when the run ends: scenes with agents
// write their meshes, and the user's cache is no place for meshes of mutated scenes.
class OwnCacheFolder {
public:
    OwnCacheFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = (tmp && *tmp ? std::string(tmp) : "/tmp") + "/hf-fuzz-cache-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror(("fuzz: cannot make a cache folder " + pattern).c_str());
            std::exit(1);
        }
        path_ = pattern;
        ::setenv("XDG_CACHE_HOME", pattern.c_str(), 1);
    }
    ~OwnCacheFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    OwnCacheFolder(const OwnCacheFolder&) = delete;
    OwnCacheFolder& operator=(const OwnCacheFolder&) = delete;

private:
    std::filesystem::path path_;
};

struct SharedGame {
    OwnCacheFolder cache; // first: set before the game reads it, gone after the game
    Game game{hollowfield(), [] {
                  GameOptions options;
                  options.assets = HF_ASSETS_DIR;
                  options.memoryPrefs = true;
                  options.language = "en";
                  return options;
              }()};
};

inline Game& sharedGame() {
    static SharedGame shared;
    return shared.game;
}

} // namespace hf::fuzz
