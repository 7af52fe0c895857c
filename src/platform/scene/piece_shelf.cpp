/*
 * Hands out the parsed JSON of a piece by the name it declares. The constructor indexes the folder
 * once, and findPiece then works from that index and two caches: one of pieces already parsed, one
 * of reasons why a file could not be read. A lookup that fails returns null and leaves its reason
 * in why.
 */
#include "platform/scene/piece_shelf.h"

#include "platform/core/json_file.h"

#include <optional>

namespace hf {

// folder_ is declared before index_, so it is already set when findNamedFiles reads it.
PieceShelf::PieceShelf(std::filesystem::path folder)
    : folder_(std::move(folder)), index_(findNamedFiles(folder_, "piece", "piece", false)) {}

std::vector<std::string> PieceShelf::nameClashes() const {
    std::vector<std::string> out;
    for (const auto& [name, clash] : index_.clashes) out.push_back(clash);
    return out;
}

const PieceFile* PieceShelf::findPiece(std::string_view name, std::string& why) {
    if (auto it = read_.find(name); it != read_.end()) return &it->second;
    if (auto it = unreadable_.find(name); it != unreadable_.end()) {
        why = it->second;
        return nullptr;
    }
    const std::string wanted(name);
    // Clashes are looked up before files, so a name declared twice is refused with the clash as
    // its reason and not reported as unknown.
    const auto [clashFirst, clashEnd] = index_.clashes.equal_range(wanted);
    if (clashFirst != clashEnd) {
        why = "piece \"" + wanted + "\" is declared by more than one file (" + clashFirst->second +
              ")";
        return nullptr;
    }
    const auto file = index_.files.find(wanted);
    if (file == index_.files.end()) {
        std::string known;
        for (const auto& [n, f] : index_.files)
            known += (known.empty() ? "" : ", ") + ("\"" + n + "\"");
        why =
            "no piece named \"" + wanted + "\" in " + folder_.string() + " (pieces: " + known + ")";
        if (!index_.unreadable.empty())
            why += "; " + std::to_string(index_.unreadable.size()) +
                   " piece file(s) could not be read: " + index_.unreadable.front();
        return nullptr;
    }
    std::vector<std::string> errors;
    std::optional<nlohmann::json> doc = readJsonFile(file->second, file->second.string(), errors);
    if (!doc) {
        why = errors.empty() ? file->second.string() + ": cannot be read" : errors.front();
        // A failed read is remembered as well, so asking again gives the same reason without going
        // back to the disk.
        unreadable_.emplace(wanted, why);
        return nullptr;
    }
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file->second, ec);
    // Nodes of a std::map do not move, so the returned pointer stays good while later pieces are
    // added. A size that cannot be found counts as 0.
    return &read_
                .emplace(wanted, PieceFile{file->second.string(), std::move(*doc),
                                           ec ? 0 : static_cast<std::size_t>(bytes)})
                .first->second;
}

} // namespace hf
