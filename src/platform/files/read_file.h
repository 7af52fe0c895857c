// Reading a file the game did not write itself (a scene, an input file, preferences, a cache),
// without ever blocking on it: a FIFO, a device or a directory put where a file belongs is refused
// at once instead of hanging the game, and a file past its size limit is refused unread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace hf::files {

struct ReadResult {
    std::string text;     // the whole file when problem is empty
    std::string problem;  // e.g. "is not a regular file"; empty on success
    bool missing = false; // nothing there (or a path component is a plain file)

    bool ok() const { return problem.empty(); }
};

// At most `maxBytes`; a longer file is refused as "is larger than ...".
ReadResult readRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

// "No such file or directory" for ENOENT, and so on.
std::string errnoText(int error);

} // namespace hf::files
