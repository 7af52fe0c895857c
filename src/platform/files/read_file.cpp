/*
 * Reads a whole file into memory up to a caller's limit, or returns a text saying why it could
 * not. The file is opened first and then judged through its descriptor, so the checks and the
 * reads concern the same file even if the path is replaced meanwhile.
 */
#include "platform/files/read_file.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hf::files {

std::string errnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

namespace {

std::string sizeText(std::size_t bytes) {
    // Whole mebibytes are shortened: 2097152 gives "2 MiB", but 1572864 gives "1572864 bytes".
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

} // namespace

ReadResult readRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    ReadResult result;
    // Non-blocking: opening a FIFO without a writer would otherwise wait for ever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        result.missing = errno == ENOENT || errno == ENOTDIR;
        result.problem = "cannot be read (" + errnoText(errno) + ")";
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.problem = "cannot be read (" + errnoText(errno) + ")";
    } else if (S_ISDIR(info.st_mode)) {
        result.problem = "is a directory, not a file";
    } else if (!S_ISREG(info.st_mode)) {
        result.problem = "is not a regular file";
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        result.problem = "is larger than " + sizeText(maxBytes);
    } else {
        // The size seen now only sets the reservation; the loop counts what really arrives and
        // goes on until read() returns 0.
        result.text.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[65536];
        while (result.problem.empty()) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n == 0) break;
            if (n < 0) {
                // A signal came before any data did; try again.
                if (errno == EINTR) continue;
                result.problem = "cannot be read (" + errnoText(errno) + ")";
            } else if (result.text.size() + static_cast<std::size_t>(n) > maxBytes) {
                // Grew while we read it.
                result.problem = "is larger than " + sizeText(maxBytes);
            } else {
                // Reached only after the size check, so the text never exceeds the limit: with a
                // limit of 10 and 8 bytes held, a read of 4 is refused.
                result.text.append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
    ::close(fd);
    // A failure midway leaves part of the file here; a result with a problem carries no text.
    if (!result.problem.empty()) result.text.clear();
    return result;
}

} // namespace hf::files
