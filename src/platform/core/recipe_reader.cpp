/*
 * Checks JSON values for shape and range, and adds a line to the caller's error list for each
 * problem. The number readers all end in numberAt, and each failure goes through error(), which
 * also sets the flag behind failed(). A failed read still returns a value of the right type, so a
 * caller has to look at failed() before relying on what it read.
 */
#include "platform/core/recipe_reader.h"

#include "platform/core/json_file.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace hf {

using nlohmann::json;

// The error list is held by reference, so it must outlive the reader.
RecipeReader::RecipeReader(std::string file,
                           std::vector<std::string>& errors,
                           RangeWording rangeWording)
    : file_(std::move(file)), errors_(errors), rangeWording_(rangeWording) {}

void RecipeReader::error(const std::string& path, const std::string& why) {
    errors_.push_back(file_ + ": " + (path.empty() ? "/" : path) + ": " + why);
    failed_ = true;
}

void RecipeReader::onlyKeys(const json& object,
                            const std::string& path,
                            std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (auto a : allowed) known = known || a == key;
        if (!known) error(path + "/" + key, "unknown key \"" + key + "\"");
    }
}

// The returned pointer leads into `object`, so it is good only while that JSON stays alive and
// unchanged.
const json* RecipeReader::required(const json& object, const std::string& path, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) {
        error(path + "/" + key, "missing");
        return nullptr;
    }
    return &*it;
}

float RecipeReader::numberAt(const json& v, const std::string& path, float min, float max) {
    if (!isFiniteFloat(v)) {
        error(path, "expected a number, got " + shortDump(v));
        return min;
    }
    // The range is compared as double, before narrowing. With a max of 1, the value 1.00000001 is
    // refused here, although as a float it would round to exactly 1.
    const double d = v.get<double>();
    if (d < min || d > max) {
        error(path, rangeWording_(min, max) + ", got " + shortDump(v));
        return min;
    }
    return static_cast<float>(d);
}

float RecipeReader::number(const json& object,
                           const std::string& path,
                           const char* key,
                           float min,
                           float max,
                           float fallback) {
    auto it = object.find(key);
    // The fallback is returned as given, without a check against min and max.
    if (it == object.end()) return fallback;
    return numberAt(*it, path + "/" + key, min, max);
}

float RecipeReader::requiredNumber(
    const json& object, const std::string& path, const char* key, float min, float max) {
    const json* v = required(object, path, key);
    return v ? numberAt(*v, path + "/" + key, min, max) : min;
}

int RecipeReader::integer(
    const json& object, const std::string& path, const char* key, int min, int max) {
    const json* v = required(object, path, key);
    if (!v) return min;
    // The JSON type decides, not the value: 3 passes, while 3.0 is stored as a floating-point
    // number and is refused.
    if (!v->is_number_integer()) {
        error(path + "/" + key, "expected a whole number, got " + shortDump(*v));
        return min;
    }
    return static_cast<int>(
        numberAt(*v, path + "/" + key, static_cast<float>(min), static_cast<float>(max)));
}

std::vector<float> RecipeReader::numbers(const json& v,
                                         const std::string& path,
                                         std::size_t count,
                                         float min,
                                         float max,
                                         const char* what) {
    // The size check comes first so that v[i] below exists for each index. On a mismatch the
    // result still has `count` elements: [1] read with count 2 gives {min, min}. A single bad
    // element inside a well-sized array is replaced by min alone.
    if (!v.is_array() || v.size() != count) {
        error(path, std::string("expected ") + what + ", got " + shortDump(v));
        return std::vector<float>(count, min);
    }
    std::vector<float> out;
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(numberAt(v[i], path + "/" + std::to_string(i), min, max));
    return out;
}

} // namespace hf
