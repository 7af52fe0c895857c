// Writing the game's files so that nothing is lost and nothing blocks: a FIFO, a device or a
// directory in a file's place is refused without waiting on it, every write is checked, and a
// whole-file write goes to a temporary name of its own (so two games on one folder never share
// one) before it replaces the file in one rename.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace hf::files {

struct AtomicWrite {
    bool sync = false;    // fsync the data and the folder, for files worth that cost
    unsigned mode = 0644; // the new file's permissions
};

// Writes `data` as `file` in one step; an empty string on success, else what went wrong
// ("cannot write /x/prefs.json: No space left on device"). The temporary file is
// removed on failure. The file's folder must exist.
std::string
writeFileAtomically(const std::filesystem::path& file, std::string_view data, AtomicWrite how = {});

// A name beside `file` that no other write, in this process or another, will choose.
std::filesystem::path temporaryName(const std::filesystem::path& file);

// Removes what writeFileAtomically leaves behind when a game is killed between its write and
// its rename: temporaries in `folder` of files whose names end with `fileNameEnd`, made by a
// process that is gone (or long ago). Never throws; returns how many it removed.
int removeStaleTemporaries(const std::filesystem::path& folder, std::string_view fileNameEnd);

// A file written piece by piece (a trace), refused at open unless it is or becomes a regular
// file. The first failed write is kept, and every later one is skipped.
class FileWriter {
public:
    FileWriter() = default;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();

    // Creates or truncates `file`; an empty string on success.
    std::string open(const std::filesystem::path& file);
    bool isOpen() const { return fd_ >= 0; }
    void write(std::string_view data);
    // Closes the file; the first problem of the writes or the close, or an empty string.
    std::string close();

private:
    int fd_ = -1;
    std::filesystem::path file_;
    std::string problem_;
};

} // namespace hf::files
