#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Reading and writing the preferences file. Kept apart from Prefs so the store's
// policy (when to write, what to warn about) stays separate from the disk details.
namespace hf::prefs_file {

using Values = std::map<std::string, float>;

enum class ReadStatus {
    ok,         // values holds the file's contents
    missing,    // no file there (or no directory for it): an empty store
    unreadable, // the file exists but could not be read; error says why
    invalid,    // the file was read but is not a JSON object of numbers
};

struct ReadResult {
    ReadStatus status = ReadStatus::missing;
    Values values;
    std::string error;
};

struct WriteResult {
    bool saved = false;  // the new contents are in place under the file's name
    std::string problem; // the first thing that went wrong; empty when all went well
};

// "<dir>/prefs.json" + ".bak" -> "<dir>/prefs.json.bak".
std::filesystem::path sibling(const std::filesystem::path& file, std::string_view suffix);

// A file this large holds far more than preferences and is read as corrupt.
inline constexpr std::size_t maxFileBytes = 1u << 20;

std::string toJson(const Values& values);
// The values of a JSON object of finite float numbers; nullopt for any other text (not JSON, not
// UTF-8, nested, another type, a number a float cannot hold). Never throws.
std::optional<Values> fromJson(std::string_view text);

ReadResult read(const std::filesystem::path& file);

// Writes a temporary file of its own beside the file, syncs it, keeps the current file as
// "<file>.bak" when backUpCurrent is set, renames the temporary over the file and syncs the
// directory. Creates the directory if needed; removes temporaries that killed games left. Refuses
// contents larger than maxFileBytes, which a later read would take for corrupt. Never throws.
WriteResult
writeAtomically(const std::filesystem::path& file, const Values& values, bool backUpCurrent);

// Moves a corrupt file out of the way as "<file>.corrupt", or "<file>.corrupt-N" when earlier
// copies hold those names; the new name, or an empty path with the reason in `problem`.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& problem);

} // namespace hf::prefs_file
