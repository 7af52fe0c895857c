// Reading a recipe's JSON (a sound or a sprite recipe) with every field checked as it is read.
// Each problem is collected as "file: /json/path: reason" and reading goes on, so one pass names
// everything wrong with a recipe rather than only the first thing.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

class RecipeReader {
public:
    // How a recipe kind words a number outside [min, max]; ", got value" follows it.
    using RangeWording = std::string (*)(float min, float max);

    RecipeReader(std::string file, std::vector<std::string>& errors, RangeWording rangeWording);

    bool failed() const { return failed_; }

    // The empty path is the document itself, shown as "/".
    void error(const std::string& path, const std::string& why);

    void onlyKeys(const nlohmann::json& object,
                  const std::string& path,
                  std::initializer_list<std::string_view> allowed);

    // The value under `key`, or null with "missing" reported.
    const nlohmann::json*
    required(const nlohmann::json& object, const std::string& path, const char* key);

    // A finite number in [min, max]; `min` when it is not one, so reading can go on.
    float numberAt(const nlohmann::json& v, const std::string& path, float min, float max);

    // As numberAt; `fallback` when the key is absent.
    float number(const nlohmann::json& object,
                 const std::string& path,
                 const char* key,
                 float min,
                 float max,
                 float fallback);

    float requiredNumber(const nlohmann::json& object,
                         const std::string& path,
                         const char* key,
                         float min,
                         float max);

    // A required whole number in [min, max].
    int integer(
        const nlohmann::json& object, const std::string& path, const char* key, int min, int max);

    // An array of exactly `count` numbers; `what` names its form in the error ("a point [x, y]").
    std::vector<float> numbers(const nlohmann::json& v,
                               const std::string& path,
                               std::size_t count,
                               float min,
                               float max,
                               const char* what);

private:
    std::string file_;
    std::vector<std::string>& errors_;
    RangeWording rangeWording_;
    bool failed_ = false;
};

} // namespace hf
