// Reading a JSON asset file (a sound or sprite recipe) with the errors every asset reader reports:
// "name: /: cannot read the file" and "name: /: not valid JSON (syntax error at byte N)".
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hf {

// The parsed document, or nullopt with one line added to `errors`; `shown` names the file there.
std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file,
                                           const std::string& shown,
                                           std::vector<std::string>& errors);

} // namespace hf
