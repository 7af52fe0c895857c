// The scene files of a folder, found by the names they declare (never by file name: a scene name
// from a script or the command line is not a path). Loading validates the whole file.
#pragma once

#include "platform/core/engine.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace hf {

class SceneLibrary final : public SceneSource {
public:
    explicit SceneLibrary(std::filesystem::path folder);

    std::unique_ptr<Scene>
    load(Engine& engine, std::string_view name, std::vector<std::string>& errors) override;

    // Every scene file fully validated; the errors of all of them (empty when all are good).
    std::vector<std::string> checkAll(Engine& engine);
    // Declared scene names and their files.
    std::map<std::string, std::filesystem::path> sceneFiles(std::vector<std::string>& errors) const;
    // Each scene name that two files declare, as the error that names both: neither is loaded,
    // and a game does not start on a folder with any.
    std::vector<std::string> nameClashes() const;

private:
    struct Index {
        std::map<std::string, std::filesystem::path> files;
        std::vector<std::string> errors;     // of the folder and of names declared twice
        std::vector<std::string> unreadable; // why each file without a readable name has none
        // Each name declared twice, with the error that says so: such a scene is never loaded,
        // since neither file is the one meant.
        std::multimap<std::string, std::string> clashes;
    };
    Index index() const;

    std::filesystem::path folder_;
};

} // namespace hf
