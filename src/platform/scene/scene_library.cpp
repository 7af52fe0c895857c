/*
 * Loads one scene by its declared name, or checks whole folders of scenes and pieces. The scene
 * folder is indexed anew on each call, and a PieceShelf is built for the call where pieces are
 * needed, so nothing read is kept in between. load goes from name to file to parsed JSON to
 * loadScene, while checkAll walks the files themselves. Errors are appended to a list, and load
 * returns null when it fails.
 */
#include "platform/scene/scene_library.h"

#include "platform/core/json_file.h"
#include "platform/scene/piece_shelf.h"
#include "platform/scene/scene_loader.h"

#include <optional>

namespace hf {

SceneLibrary::SceneLibrary(std::filesystem::path folder, std::filesystem::path piecesFolder)
    : folder_(std::move(folder)), piecesFolder_(std::move(piecesFolder)) {}

NamedFiles SceneLibrary::index() const { return findNamedFiles(folder_, "name", "scene", true); }

std::map<std::string, std::filesystem::path>
SceneLibrary::sceneFiles(std::vector<std::string>& errors) const {
    NamedFiles found = index();
    errors.insert(errors.end(), found.errors.begin(), found.errors.end());
    return std::move(found.files);
}

std::vector<std::string> SceneLibrary::nameClashes() const {
    std::vector<std::string> out;
    // The loop binds to a member of the temporary NamedFiles, which keeps the whole of it alive
    // until the loop ends.
    for (const auto& [name, clash] : index().clashes) out.push_back(clash);
    if (!piecesFolder_.empty())
        for (const auto& clash : PieceShelf(piecesFolder_).nameClashes()) out.push_back(clash);
    return out;
}

std::unique_ptr<Scene>
SceneLibrary::load(Engine& engine, std::string_view name, std::vector<std::string>& errors) {
    const NamedFiles found = index();
    // A name with a clash is refused before a file is chosen, so the result never depends on which
    // of the files was found first.
    const auto [clashFirst, clashEnd] = found.clashes.equal_range(std::string(name));
    if (clashFirst != clashEnd) {
        for (auto clash = clashFirst; clash != clashEnd; ++clash) errors.push_back(clash->second);
        return nullptr;
    }
    auto it = found.files.find(std::string(name));
    if (it == found.files.end()) {
        std::string known;
        for (const auto& [n, f] : found.files)
            known += (known.empty() ? "" : ", ") + ("\"" + n + "\"");
        errors.push_back("SCENE: no scene named \"" + std::string(name) + "\" in " +
                         folder_.string() + " (scenes: " + known + ")");
        // The scene asked for may well be in one of the files that could not be read.
        if (!found.unreadable.empty()) {
            errors.push_back("SCENE: " + std::to_string(found.unreadable.size()) +
                             " scene file(s) could not be read:");
            errors.insert(errors.end(), found.unreadable.begin(), found.unreadable.end());
        }
        return nullptr;
    }
    const std::optional<nlohmann::json> doc = readJsonFile(it->second, it->second.string(), errors);
    if (!doc) return nullptr;
    std::optional<PieceShelf> pieces;
    if (!piecesFolder_.empty()) pieces.emplace(piecesFolder_);
    // The shelf goes away when load returns, so a PieceFile pointer taken from it is good only
    // while loadScene runs.
    return loadScene(engine, *doc, it->second.string(), errors, pieces ? &*pieces : nullptr);
}

std::vector<std::string> SceneLibrary::checkAll(Engine& engine) {
    std::vector<std::string> errors = index().errors;
    // One shelf serves the whole check, so a piece that several scenes place is parsed once for
    // all of them.
    std::optional<PieceShelf> pieces;
    if (!piecesFolder_.empty()) pieces.emplace(piecesFolder_);
    PieceSource* source = pieces ? &*pieces : nullptr;
    // Going by file and not by name means that two files declaring the same name are both checked.
    for (const auto& file : jsonFilesOf(folder_, "scene", errors)) {
        const std::optional<nlohmann::json> doc = readJsonFile(file, file.string(), errors);
        if (!doc) continue;
        // A good scene is built in full, its onLoaded calls and installSystems included, and then
        // dropped: only the errors are wanted here.
        loadScene(engine, *doc, file.string(), errors, source);
    }
    if (!pieces) return errors;
    // Every piece on its own too, placed by a scene or not yet.
    errors.insert(errors.end(), pieces->errors().begin(), pieces->errors().end());
    std::error_code ec;
    // A pieces folder that does not exist counts as one without pieces. Passing ec keeps a failed
    // query from throwing.
    if (!std::filesystem::exists(piecesFolder_, ec)) return errors;
    for (const auto& file : jsonFilesOf(piecesFolder_, "piece", errors)) {
        const std::optional<nlohmann::json> doc = readJsonFile(file, file.string(), errors);
        if (!doc) continue;
        checkPiece(engine, *doc, file.string(), errors, source);
    }
    return errors;
}

} // namespace hf
