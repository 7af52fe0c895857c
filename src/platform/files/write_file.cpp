/*
 * Writes files in two ways and reports failures as text, empty meaning success. A whole-file write
 * fills a new temporary beside the target, optionally syncs it, and renames it over the target, so
 * a reader of that name sees either the old content or the new. The temporary's name carries the
 * writer's process id, which the cleanup later reads back to tell leftovers from writes in
 * progress. FileWriter instead writes straight into the file and remembers its first problem until
 * the next open.
 */
#include "platform/files/write_file.h"

#include "platform/files/read_file.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <random>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hf::files {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
// No write takes this long: a temporary this old is left over, whoever made it.
constexpr auto kStaleAge = std::chrono::hours(1);

bool writeAll(int fd, std::string_view data) {
    // write() may take only part of the data: if it accepts 4 of 10 bytes, the view shrinks to the
    // other 6 and the loop goes on.
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            // A write of nothing sets no errno, yet callers build their message from it; this also
            // stops an endless loop.
            errno = EIO;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

fs::path temporaryName(const fs::path& file) {
    std::random_device entropy;
    const unsigned long long salt = (static_cast<unsigned long long>(entropy()) << 32) ^ entropy();
    // A 64-bit number has at most 16 hex digits. to_chars adds no terminator, so the text is
    // bounded by end. The result looks like "prefs.json.tmp-1234-9f3a", the form
    // removeStaleTemporaries takes apart.
    char hex[17];
    const auto end = std::to_chars(hex, hex + 16, salt, 16).ptr;
    return file.string() + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
           std::string(hex, end);
}

namespace {

// What is in the file's place, when that is something a rename must not replace.
std::string refusedTarget(const fs::path& file) {
    struct stat info {};
    // stat() follows links, so a link to a directory is refused too. A failed stat counts as
    // nothing in the way; a real obstacle then shows up when the temporary is opened.
    if (::stat(file.c_str(), &info) != 0) return {};
    if (S_ISREG(info.st_mode)) return {};
    return file.string() +
           (S_ISDIR(info.st_mode) ? " is a directory, not a file" : " is not a regular file");
}

std::string syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return "cannot open folder " + folder.string() + ": " + errnoText(errno);
    std::string problem;
    if (::fsync(fd) != 0)
        problem = "cannot sync folder " + folder.string() + ": " + errnoText(errno);
    ::close(fd);
    return problem;
}

bool processIsGone(std::string_view pidText) {
    int pid = 0;
    const auto [end, error] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    // Text that is not entirely a positive int names no process and counts as gone. This also
    // keeps 0 and negative values from kill(), where they mean process groups.
    if (error != std::errc() || end != pidText.data() + pidText.size() || pid <= 0) return true;
    // Signal 0 only tests for existence. Any error but ESRCH, such as EPERM for another user's
    // process, means it is still there.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

std::string writeFileAtomically(const fs::path& file, std::string_view data, AtomicWrite how) {
    if (std::string refused = refusedTarget(file); !refused.empty()) return refused;
    const fs::path temporary = temporaryName(file);
    // O_EXCL makes the open fail if the name exists, so a file that someone else made is neither
    // overwritten here nor unlinked below.
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY,
               static_cast<mode_t>(how.mode));
    if (fd < 0) return "cannot write " + file.string() + ": " + errnoText(errno);
    std::string problem;
    if (!writeAll(fd, data))
        problem = "cannot write " + file.string() + ": " + errnoText(errno);
    else if (how.sync && ::fsync(fd) != 0)
        problem = "cannot sync " + file.string() + ": " + errnoText(errno);
    // close() can report a delayed write error, so it is checked before the rename; an earlier
    // problem takes precedence.
    if (::close(fd) != 0 && problem.empty())
        problem = "cannot write " + file.string() + ": " + errnoText(errno);
    if (problem.empty() && ::rename(temporary.c_str(), file.c_str()) != 0)
        problem = "cannot replace " + file.string() + ": " + errnoText(errno);
    if (!problem.empty()) {
        ::unlink(temporary.c_str());
        return problem;
    }
    if (how.sync) {
        // The rename itself lasts through a crash only once the folder is synced. A bare
        // "prefs.json" has no parent, so the current folder is used. An error from here is
        // returned with the new file already in place.
        const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        return syncFolder(folder);
    }
    return {};
}

int removeStaleTemporaries(const fs::path& folder, std::string_view fileNameEnd) {
    int removed = 0;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    const auto now = fs::file_time_type::clock::now();
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The last mark counts, as the file's own name may contain one: "a.tmp-b.json.tmp-12-ff"
        // belongs to "a.tmp-b.json".
        const std::size_t mark = name.rfind(kTemporaryMark, name.size());
        if (mark == std::string::npos) continue;
        const std::string_view base(name.data(), mark);
        if (base.size() < fileNameEnd.size() ||
            base.substr(base.size() - fileNameEnd.size()) != fileNameEnd)
            continue;
        std::error_code entryError;
        // is_regular_file() follows links, so links need their own test.
        if (!it->is_regular_file(entryError) || it->is_symlink(entryError)) continue;
        const std::string_view rest = std::string_view(name).substr(mark + kTemporaryMark.size());
        const std::string_view pid = rest.substr(0, rest.find('-'));
        const auto written = it->last_write_time(entryError);
        // Age catches leftovers whose process id now belongs to another process. If the time can't
        // be read, the process id alone decides.
        const bool old = !entryError && now - written > kStaleAge;
        if ((old || processIsGone(pid)) && fs::remove(it->path(), entryError)) ++removed;
    }
    return removed;
}

FileWriter::~FileWriter() {
    // A failed close goes unreported here; call close() first to learn of it.
    if (fd_ >= 0) ::close(fd_);
}

std::string FileWriter::open(const fs::path& file) {
    // Ends the previous file, whose problem is then forgotten. If this open fails, fd_ stays -1
    // and problem_ empty, so only the returned text tells of it.
    close();
    problem_.clear();
    file_ = file;
    // Non-blocking and without truncation until we know it is a plain file: a FIFO without a
    // reader fails at once (ENXIO), a device or a FIFO with one is refused before any write.
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        if (errno == ENXIO) return file.string() + " is not a regular file";
        return file.string() + " cannot be written (" + errnoText(errno) + ")";
    }
    struct stat info {};
    std::string problem;
    if (::fstat(fd, &info) != 0)
        problem = file.string() + " cannot be written (" + errnoText(errno) + ")";
    else if (!S_ISREG(info.st_mode))
        problem = file.string() + " is not a regular file";
    else if (::ftruncate(fd, 0) != 0)
        problem = file.string() + " cannot be written (" + errnoText(errno) + ")";
    if (!problem.empty()) {
        ::close(fd);
        return problem;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    return {};
}

void FileWriter::write(std::string_view data) {
    if (fd_ < 0 || !problem_.empty()) return;
    if (!writeAll(fd_, data))
        problem_ = file_.string() + " cannot be written (" + errnoText(errno) + ")";
}

std::string FileWriter::close() {
    if (fd_ >= 0) {
        if (::close(fd_) != 0 && problem_.empty())
            problem_ = file_.string() + " cannot be written (" + errnoText(errno) + ")";
        // Keeps the destructor or a second close() from closing a descriptor number that may since
        // have been reused. The problem stays, so closing again returns the same text.
        fd_ = -1;
    }
    return problem_;
}

} // namespace hf::files
