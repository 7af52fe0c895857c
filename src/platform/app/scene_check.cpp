/*
 * Checks or reformats the scene files of the assets folder, taken from the options or else from
 * the game's definition. Both functions gather their errors and print them together at the end,
 * returning 2 if there were any, so one bad file does not hide the others.
 */
#include "platform/app/scene_check.h"

#include "platform/app/game.h"
#include "platform/files/write_file.h"
#include "platform/scene/named_files.h"
#include "platform/scene/scene_text.h"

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

int runSceneFormat(const GameDefinition& definition,
                   const CommandLine& options,
                   std::ostream& out,
                   std::ostream& err) {
    const std::filesystem::path assets =
        options.assets ? *options.assets : definition.defaultAssets;
    std::vector<std::string> errors;
    int changed = 0;
    for (const auto& [folder, noun] :
         {std::pair{"scenes", "scene"}, std::pair{"pieces", "piece"}}) {
        for (const auto& file : jsonFilesOf(assets / folder, noun, errors)) {
            const auto text = reformattedSceneFile(file, errors);
            // Without a text there is nothing to write for this file, and it is not counted as
            // changed.
            if (!text) continue;
            const std::string failed = files::writeFileAtomically(file, *text);
            if (!failed.empty()) {
                errors.push_back(failed);
                continue;
            }
            out << "formatted " << file.string() << "\n";
            ++changed;
        }
    }
    for (const auto& e : errors) err << e << "\n";
    // Files rewritten before or after a failing one stay rewritten, so status 2 does not mean that
    // nothing changed.
    if (!errors.empty()) return 2;
    if (changed == 0) out << "scene files are formatted\n";
    return 0;
}

} // namespace hf
