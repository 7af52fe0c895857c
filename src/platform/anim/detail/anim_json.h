// Small helpers shared by the readers of an animator's controller: error lines in the scene
// loader's "json path: reason" form, with paths written as JSON pointers ("/states/1/curves/0").
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

class RefResolver;

std::string childPath(const std::string& path, std::string_view key);
std::string childPath(const std::string& path, std::size_t index);
std::string inQuotes(std::string_view text);

class AnimJsonReader {
public:
    AnimJsonReader(const RefResolver& refs, std::vector<std::string>& errors)
        : refs_(refs), errors_(errors), before_(errors.size()) {}

    const RefResolver& refs() const { return refs_; }
    // For readers that write their own "path: reason" lines (an event's ActionRef).
    std::vector<std::string>& errors() { return errors_; }
    void error(const std::string& path, const std::string& why);
    // True while nothing has been reported since construction.
    bool clean() const { return errors_.size() == before_; }

    // Reports every key of `object` outside `allowed`; false when there was one.
    bool onlyKeys(const nlohmann::json& object,
                  std::initializer_list<std::string_view> allowed,
                  const std::string& path);
    // Reports `what` at `path` unless `value` is a JSON object.
    bool expectObject(const nlohmann::json& value, const std::string& path, std::string_view what);
    bool expectArray(const nlohmann::json& value, const std::string& path, std::string_view what);

private:
    const RefResolver& refs_;
    std::vector<std::string>& errors_;
    std::size_t before_;
};

} // namespace hf
