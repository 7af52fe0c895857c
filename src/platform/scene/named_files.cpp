/*
 * Maps the names declared inside a folder's JSON files to the files, by opening each one and
 * reading a single key. Files are visited in sorted order, so which of two files with the same
 * name comes first does not depend on how the disk lists them. Problems are collected as text and
 * do not stop the scan.
 */
#include "platform/scene/named_files.h"

#include "platform/core/json_file.h"

#include <algorithm>
#include <optional>

namespace hf {

namespace {

// The name a file declares, or nullopt with the reason it has none in `errors`.
std::optional<std::string> declaredName(const std::filesystem::path& file,
                                        const std::string& key,
                                        const std::string& noun,
                                        std::vector<std::string>& errors) {
    const std::optional<nlohmann::json> doc = readJsonFile(file, file.string(), errors);
    if (!doc) return std::nullopt;
    // A document that is not an object borrows end(), so the test below refuses it with the same
    // message as a missing key.
    const auto name = doc->is_object() ? doc->find(key) : doc->end();
    if (name == doc->end() || !name->is_string() || name->get<std::string>().empty()) {
        errors.push_back(file.string() + ": /" + key + ": the " + noun +
                         " needs a name (a non-empty string)");
        return std::nullopt;
    }
    return name->get<std::string>();
}

} // namespace

std::vector<std::filesystem::path> jsonFilesOf(const std::filesystem::path& folder,
                                               const std::string& noun,
                                               std::vector<std::string>& errors) {
    std::vector<std::filesystem::path> out;
    // With an error code, a folder that cannot be opened yields no entries and is reported below
    // instead of throwing.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.push_back(entry.path());
    if (ec)
        errors.push_back("SCENE: cannot read the " + noun + " folder " + folder.string() + ": " +
                         ec.message());
    std::sort(out.begin(), out.end());
    return out;
}

NamedFiles findNamedFiles(const std::filesystem::path& folder,
                          const std::string& key,
                          const std::string& noun,
                          bool mustExist) {
    NamedFiles out;
    std::error_code ec;
    // Without this return a missing folder would reach jsonFilesOf, which reports it as an error.
    if (!mustExist && !std::filesystem::exists(folder, ec)) return out;
    for (const auto& file : jsonFilesOf(folder, noun, out.errors)) {
        std::vector<std::string> unreadable;
        const std::optional<std::string> name = declaredName(file, key, noun, unreadable);
        if (!name) {
            // One broken file never hides the others; its reasons are kept for whoever asks
            // for a name that is not found.
            out.unreadable.insert(out.unreadable.end(), unreadable.begin(), unreadable.end());
            continue;
        }
        // The first file keeps its place in `files`. If a.json, b.json and c.json all declare
        // "door", `files` holds a.json and `clashes` two entries, so look in `clashes` before
        // using `files`.
        if (out.files.count(*name)) {
            const std::string clash = file.string() + ": /" + key + ": " + noun + " \"" + *name +
                                      "\" is also declared by " + out.files[*name].string();
            out.errors.push_back(clash);
            out.clashes.emplace(*name, clash);
            continue;
        }
        out.files[*name] = file;
    }
    return out;
}

} // namespace hf
