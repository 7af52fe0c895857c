#include "platform/app/scene_check.h"

#include "platform/app/game.h"

namespace hf {

int runSceneCheck(const CommandLine& options, std::ostream& out, std::ostream& err) {
    GameOptions gameOptions;
    gameOptions.assets = options.assets ? *options.assets : defaultAssetsFolder();
    gameOptions.memoryPrefs = true;
    Game game(std::move(gameOptions));
    const std::vector<std::string> errors = game.scenes().checkAll(game.engine());
    for (const auto& e : errors) err << e << "\n";
    if (!errors.empty()) return 2;
    out << "scene files are valid\n";
    return 0;
}

} // namespace hf
