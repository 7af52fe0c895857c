// Reading JSON asset text (scene files, sound and sprite recipes) with the errors every asset
// reader reports: "name: /: the file is not a regular file", "name: /: not valid JSON (syntax error
// at byte N)", "name: /a/0/b: nested deeper than 64 levels", "name: /a/b: the key "b" is given
// twice in one object" (the parser alone would keep the last one). No parse or type error ever
// escapes.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

// Far more than any asset needs; copies, dumps and comparisons of nlohmann values recurse, so a
// deeper document could overflow the stack long after it was parsed.
inline constexpr std::size_t kMaxJsonDepth = 64;
// Far past the largest scene or recipe; a file beyond it is refused unread.
inline constexpr std::size_t kMaxJsonFileBytes = std::size_t{64} << 20;

// The parsed document, or nullopt with one line added to `errors`; `shown` names the file there.
std::optional<nlohmann::json>
parseJsonText(std::string_view text, const std::string& shown, std::vector<std::string>& errors);

std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file,
                                           const std::string& shown,
                                           std::vector<std::string>& errors);

// A number that stays finite once stored in a float (1e308 is a finite double but not a float).
bool isFiniteFloat(const nlohmann::json& value);

// A key as a JSON pointer writes it ("a/b" as "a~1b"), so a path with it can still be followed.
std::string jsonPointerToken(std::string_view key);

// A value as JSON text for an error message, cut to `limit` characters so that a huge value
// never floods the log.
std::string shortDump(const nlohmann::json& value, std::size_t limit = 80);

// A scene value that names an asset (a sound, a material) or is null for none. True with `name`
// set, or left empty for null; false with "path: wrong type: expected <what> or null, got ..." in
// `errors` when it is neither.
bool readAssetName(const nlohmann::json& value,
                   const std::string& path,
                   std::string_view what,
                   std::optional<std::string>& name,
                   std::vector<std::string>& errors);

} // namespace hf
