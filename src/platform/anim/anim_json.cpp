/*
 * Checks the shape of animation JSON and gathers readable errors. Each error starts with the path
 * of the value at fault, which childPath builds one step at a time. A failed check records its
 * error and returns false instead of throwing, so a caller can go on and report several faults at
 * once.
 */
#include "platform/anim/detail/anim_json.h"

#include "platform/core/json_file.h"

#include <algorithm>

namespace hf {

std::string childPath(const std::string& path, std::string_view key) {
    // A bare "/" inside a key would read as a further step, so the key is turned into a pointer
    // token first.
    return path + "/" + jsonPointerToken(key);
}

std::string childPath(const std::string& path, std::size_t index) {
    return path + "/" + std::to_string(index);
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

void AnimJsonReader::error(const std::string& path, const std::string& why) {
    errors_.push_back(path + ": " + why);
}

// Meant for a value that passed expectObject: an array would yield its indices as keys. Missing
// keys are not reported.
bool AnimJsonReader::onlyKeys(const nlohmann::json& object,
                              std::initializer_list<std::string_view> allowed,
                              const std::string& path) {
    bool ok = true;
    for (const auto& [key, value] : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
        error(childPath(path, key), "unknown key " + inQuotes(key));
        // The loop goes on, so two unknown keys give two errors.
        ok = false;
    }
    return ok;
}

bool AnimJsonReader::expectObject(const nlohmann::json& value,
                                  const std::string& path,
                                  std::string_view what) {
    if (value.is_object()) return true;
    error(path, std::string(what) + " must be an object, got " + shortDump(value));
    return false;
}

bool AnimJsonReader::expectArray(const nlohmann::json& value,
                                 const std::string& path,
                                 std::string_view what) {
    if (value.is_array()) return true;
    error(path, std::string(what) + " must be an array, got " + shortDump(value));
    return false;
}

} // namespace hf
