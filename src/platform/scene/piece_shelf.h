// The piece files of a folder (assets/pieces/), found by the names they declare, each read once
// however many times a scene places it.
#pragma once

#include "platform/scene/named_files.h"
#include "platform/scene/scene_loader.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace hf {

class PieceShelf final : public PieceSource {
public:
    // The folder is indexed at once; one that is not there holds no pieces.
    explicit PieceShelf(std::filesystem::path folder);

    const PieceFile* findPiece(std::string_view name, std::string& why) override;

    // The folder's own errors: one it cannot read, names declared twice.
    const std::vector<std::string>& errors() const { return index_.errors; }
    const std::map<std::string, std::filesystem::path>& files() const { return index_.files; }
    // Each piece name two files declare, as the error that names both.
    std::vector<std::string> nameClashes() const;

private:
    std::filesystem::path folder_;
    NamedFiles index_;
    // Read on first use; a file that cannot be read keeps why.
    std::map<std::string, PieceFile, std::less<>> read_;
    std::map<std::string, std::string, std::less<>> unreadable_;
};

} // namespace hf
