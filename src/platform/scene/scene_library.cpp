#include "platform/scene/scene_library.h"

#include "platform/core/json_file.h"
#include "platform/scene/scene_loader.h"

#include <algorithm>
#include <optional>

namespace hf {

namespace {

std::vector<std::filesystem::path> jsonFiles(const std::filesystem::path& folder,
                                             std::vector<std::string>& errors) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.push_back(entry.path());
    if (ec)
        errors.push_back("SCENE: cannot read the scene folder " + folder.string() + ": " +
                         ec.message());
    std::sort(out.begin(), out.end());
    return out;
}

// The name a scene file declares, or nullopt with the reason it has none in `errors`.
std::optional<std::string> declaredName(const std::filesystem::path& file,
                                        std::vector<std::string>& errors) {
    const std::optional<nlohmann::json> doc = readJsonFile(file, file.string(), errors);
    if (!doc) return std::nullopt;
    const auto name = doc->is_object() ? doc->find("name") : doc->end();
    if (name == doc->end() || !name->is_string() || name->get<std::string>().empty()) {
        errors.push_back(file.string() + ": /name: the scene needs a name (a non-empty string)");
        return std::nullopt;
    }
    return name->get<std::string>();
}

} // namespace

SceneLibrary::SceneLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

SceneLibrary::Index SceneLibrary::index() const {
    Index out;
    for (const auto& file : jsonFiles(folder_, out.errors)) {
        std::vector<std::string> unreadable;
        const std::optional<std::string> name = declaredName(file, unreadable);
        if (!name) {
            // One broken file never hides the others; its reasons are kept for whoever asks
            // for a scene that is not found.
            out.unreadable.insert(out.unreadable.end(), unreadable.begin(), unreadable.end());
            continue;
        }
        if (out.files.count(*name)) {
            const std::string clash = file.string() + ": /name: scene \"" + *name +
                                      "\" is also declared by " + out.files[*name].string();
            out.errors.push_back(clash);
            out.clashes.emplace(*name, clash);
            continue;
        }
        out.files[*name] = file;
    }
    return out;
}

std::map<std::string, std::filesystem::path>
SceneLibrary::sceneFiles(std::vector<std::string>& errors) const {
    Index found = index();
    errors.insert(errors.end(), found.errors.begin(), found.errors.end());
    return std::move(found.files);
}

std::vector<std::string> SceneLibrary::nameClashes() const {
    std::vector<std::string> out;
    for (const auto& [name, clash] : index().clashes) out.push_back(clash);
    return out;
}

std::unique_ptr<Scene>
SceneLibrary::load(Engine& engine, std::string_view name, std::vector<std::string>& errors) {
    const Index found = index();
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
    return loadScene(engine, *doc, it->second.string(), errors);
}

std::vector<std::string> SceneLibrary::checkAll(Engine& engine) {
    std::vector<std::string> errors = index().errors;
    for (const auto& file : jsonFiles(folder_, errors)) {
        const std::optional<nlohmann::json> doc = readJsonFile(file, file.string(), errors);
        if (!doc) continue;
        loadScene(engine, *doc, file.string(), errors);
    }
    return errors;
}

} // namespace hf
