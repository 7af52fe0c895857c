// The scene files of a folder, found by the names they declare (never by file name: a scene name
// from a script or the command line is not a path), and the piece files they place, from a folder
// of their own. Loading validates the whole file, the pieces it places with it.
#pragma once

#include "platform/core/engine.h"
#include "platform/scene/named_files.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace hf {

class SceneLibrary final : public SceneSource {
public:
    // With no pieces folder, a scene that places a piece is refused.
    explicit SceneLibrary(std::filesystem::path folder, std::filesystem::path piecesFolder = {});

    std::unique_ptr<Scene>
    load(Engine& engine, std::string_view name, std::vector<std::string>& errors) override;

    // Every scene file and every piece file fully validated; the errors of all of them (empty
    // when all are good).
    std::vector<std::string> checkAll(Engine& engine);
    // Declared scene names and their files.
    std::map<std::string, std::filesystem::path> sceneFiles(std::vector<std::string>& errors) const;
    // Each scene or piece name that two files declare, as the error that names both: neither is
    // loaded, and a game does not start on a folder with any.
    std::vector<std::string> nameClashes() const;

private:
    NamedFiles index() const;

    std::filesystem::path folder_;
    std::filesystem::path piecesFolder_;
};

} // namespace hf
