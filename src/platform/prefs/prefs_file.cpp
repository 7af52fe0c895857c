#include "platform/prefs/prefs_file.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace hf::prefs_file {
namespace {

namespace fs = std::filesystem;

// Doubles at or beyond this round to infinity as floats.
constexpr double floatOverflow = 0x1.ffffffp127;

std::string errnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Goes through the float's shortest text so 0.1f is written as 0.1, not 0.10000000149011612.
double readableDouble(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Returns an empty string on success.
std::string writeSyncedFile(const fs::path& path, std::string_view data) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot create " + path.string() + ": " + errnoText(errno);
    std::string problem;
    if (!writeAll(fd, data)) {
        problem = "cannot write " + path.string() + ": " + errnoText(errno);
    } else if (::fsync(fd) != 0) {
        problem = "cannot sync " + path.string() + ": " + errnoText(errno);
    }
    if (::close(fd) != 0 && problem.empty())
        problem = "cannot close " + path.string() + ": " + errnoText(errno);
    return problem;
}

std::string ensureDirectory(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return {};
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        return "cannot create directory " + dir.string() + ": " +
               (ec ? ec.message() : std::string("not a directory"));
    }
    // Preferences are the player's own business.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    return {};
}

// A hard link costs nothing and is exactly the old file; the copy is for file
// systems without links. A missing current file simply has nothing to keep.
std::string backUp(const fs::path& file, const fs::path& backup) {
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
        return "cannot remove " + backup.string() + ": " + errnoText(errno);
    }
    if (::link(file.c_str(), backup.c_str()) == 0) return {};
    if (errno == ENOENT) return {};
    std::error_code ec;
    fs::copy_file(file, backup, fs::copy_options::overwrite_existing, ec);
    if (ec) return "cannot back up to " + backup.string() + ": " + ec.message();
    return {};
}

std::string syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return "cannot open directory " + dir.string() + ": " + errnoText(errno);
    std::string problem;
    if (::fsync(fd) != 0)
        problem = "cannot sync directory " + dir.string() + ": " + errnoText(errno);
    ::close(fd);
    return problem;
}

} // namespace

fs::path sibling(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

std::string toJson(const Values& values) {
    nlohmann::json object = nlohmann::json::object(); // std::map underneath: keys come out sorted
    for (const auto& [key, value] : values) object[key] = readableDouble(value);
    return object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

namespace {

// Builds the values straight from the parser's events, so a file that nests, holds anything but
// numbers or runs past its object is given up at once: no depth to overflow, nothing to build.
class FlatNumbers : public nlohmann::json::json_sax_t {
public:
    explicit FlatNumbers(Values& values) : values_(values) {}

    bool null() override { return false; }
    bool boolean(bool) override { return false; }
    bool number_integer(number_integer_t value) override {
        return number(static_cast<double>(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        return number(static_cast<double>(value));
    }
    bool number_float(number_float_t value, const string_t&) override { return number(value); }
    bool string(string_t&) override { return false; }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override {
        if (opened_) return false; // nested
        opened_ = true;
        return true;
    }
    bool key(string_t& key) override {
        key_ = key;
        return true;
    }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return false; }
    bool end_array() override { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override {
        return false;
    }

private:
    bool number(double value) {
        // Only values of the one object; a bare number is not a preferences file.
        if (!opened_ || !std::isfinite(value) || std::fabs(value) >= floatOverflow) return false;
        values_[key_] = static_cast<float>(value);
        return true;
    }

    Values& values_;
    std::string key_;
    bool opened_ = false;
};

} // namespace

std::optional<Values> fromJson(std::string_view text) {
    // The parser takes a NUL byte for the end of the text and would ignore whatever follows.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    try {
        Values values;
        FlatNumbers handler(values);
        if (!nlohmann::json::sax_parse(text.begin(), text.end(), &handler)) return std::nullopt;
        return values;
    } catch (...) {
        return std::nullopt;
    }
}

ReadResult read(const fs::path& file) {
    ReadResult result;
    // Non-blocking, so a FIFO put in the file's place cannot hang the start before it is seen.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR: a path component is a plain file, so no preferences file can be there.
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.status = ReadStatus::unreadable;
        result.error = errnoText(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = ReadStatus::unreadable;
        result.error = S_ISDIR(info.st_mode) ? "a directory" : "not a regular file";
        ::close(fd);
        return result;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = ReadStatus::unreadable;
            result.error = errnoText(errno);
            ::close(fd);
            return result;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > maxFileBytes) break; // far past any real preferences: corrupt
    }
    ::close(fd);
    if (auto values = text.size() <= maxFileBytes ? fromJson(text) : std::nullopt) {
        result.status = ReadStatus::ok;
        result.values = std::move(*values);
    } else {
        result.status = ReadStatus::invalid;
    }
    return result;
}

WriteResult writeAtomically(const fs::path& file, const Values& values, bool backUpCurrent) {
    WriteResult result;
    try {
        const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
        const fs::path tmp = sibling(file, ".tmp");

        result.problem = ensureDirectory(dir);
        if (result.problem.empty()) result.problem = writeSyncedFile(tmp, toJson(values));
        if (!result.problem.empty()) {
            ::unlink(tmp.c_str());
            return result;
        }

        // A failed backup costs only the safety copy, so the new contents still go in.
        std::string backupProblem =
            backUpCurrent ? backUp(file, sibling(file, ".bak")) : std::string();

        if (::rename(tmp.c_str(), file.c_str()) != 0) {
            result.problem = "cannot replace " + file.string() + ": " + errnoText(errno);
            ::unlink(tmp.c_str());
            return result;
        }
        result.saved = true;
        result.problem = std::move(backupProblem);
        if (auto syncProblem = syncDirectory(dir); result.problem.empty())
            result.problem = std::move(syncProblem);
    } catch (const std::exception& error) {
        if (result.problem.empty()) result.problem = error.what();
    } catch (...) {
        if (result.problem.empty()) result.problem = "unexpected error";
    }
    return result;
}

} // namespace hf::prefs_file
