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

    std::unique_ptr<Scene> load(Engine& engine, std::string_view name,
                                std::vector<std::string>& errors) override;

    // Every scene file fully validated; the errors of all of them (empty when all are good).
    std::vector<std::string> checkAll(Engine& engine);
    // Declared scene names and their files.
    std::map<std::string, std::filesystem::path> sceneFiles(std::vector<std::string>& errors) const;

private:
    struct Index {
        std::map<std::string, std::filesystem::path> files;
        std::vector<std::string> errors;     // of the folder and of names declared twice
        std::vector<std::string> unreadable; // why each file without a readable name has none
    };
    Index index() const;

    std::filesystem::path folder_;
};

} // namespace hf
