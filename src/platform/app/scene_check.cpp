#include "platform/app/scene_check.h"

#include "platform/app/game.h"

namespace hf {

int runSceneCheck(const GameDefinition& definition,
                  const CommandLine& options,
                  std::ostream& out,
                  std::ostream& err) {
    GameOptions gameOptions;
    gameOptions.assets = options.assets ? *options.assets : definition.defaultAssets;
    gameOptions.memoryPrefs = true;
    Game game(definition, std::move(gameOptions));
    const std::vector<std::string> errors = game.scenes().checkAll(game.engine());
    for (const auto& e : errors) err << e << "\n";
    if (!errors.empty()) return 2;
    out << "scene files are valid\n";
    return 0;
}

} // namespace hf
