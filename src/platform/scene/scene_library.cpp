#include "platform/scene/scene_library.h"

#include "platform/scene/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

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

bool parseFile(const std::filesystem::path& file, nlohmann::json& out,
               std::vector<std::string>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(file.string() + ": cannot be read");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        out = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        errors.push_back(file.string() + ": /: not valid JSON: " + e.what());
        return false;
    }
    return true;
}

} // namespace

SceneLibrary::SceneLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::map<std::string, std::filesystem::path>
SceneLibrary::sceneFiles(std::vector<std::string>& errors) const {
    std::map<std::string, std::filesystem::path> out;
    for (const auto& file : jsonFiles(folder_, errors)) {
        nlohmann::json doc;
        std::vector<std::string> ignored;
        if (!parseFile(file, doc, ignored)) continue;
        if (!doc.is_object() || !doc.contains("name") || !doc["name"].is_string()) continue;
        std::string name = doc["name"].get<std::string>();
        if (out.count(name)) {
            errors.push_back(file.string() + ": /name: scene \"" + name +
                             "\" is also declared by " + out[name].string());
            continue;
        }
        out[name] = file;
    }
    return out;
}

std::unique_ptr<Scene> SceneLibrary::load(Engine& engine, std::string_view name,
                                          std::vector<std::string>& errors) {
    std::vector<std::string> indexErrors;
    auto files = sceneFiles(indexErrors);
    auto it = files.find(std::string(name));
    if (it == files.end()) {
        std::string known;
        for (const auto& [n, f] : files) known += (known.empty() ? "" : ", ") + ("\"" + n + "\"");
        errors.push_back("SCENE: no scene named \"" + std::string(name) + "\" in " +
                         folder_.string() + " (scenes: " + known + ")");
        return nullptr;
    }
    nlohmann::json doc;
    if (!parseFile(it->second, doc, errors)) return nullptr;
    return loadScene(engine, doc, it->second.string(), errors);
}

std::vector<std::string> SceneLibrary::checkAll(Engine& engine) {
    std::vector<std::string> errors;
    sceneFiles(errors);
    for (const auto& file : jsonFiles(folder_, errors)) {
        nlohmann::json doc;
        if (!parseFile(file, doc, errors)) continue;
        loadScene(engine, doc, file.string(), errors);
    }
    return errors;
}

} // namespace hf
