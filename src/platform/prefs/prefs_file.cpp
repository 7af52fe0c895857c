#include "platform/prefs/prefs_file.h"

#include "platform/files/read_file.h"
#include "platform/files/write_file.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <system_error>

#include <unistd.h>

#include <nlohmann/json.hpp>

namespace hf::prefs_file {
namespace {

namespace fs = std::filesystem;

using files::errnoText;

// Doubles at or beyond this round to infinity as floats.
constexpr double floatOverflow = 0x1.ffffffp127;

// Goes through the float's shortest text so 0.1f is written as 0.1, not 0.10000000149011612.
double readableDouble(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double result = value;
    std::from_chars(text, written.ptr, result);
    return result;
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

// A hard link costs nothing and is exactly the old file; the copy is for file systems without
// links. Made under a name of its own and renamed, so two games backing up at once never meet.
// A missing current file simply has nothing to keep.
std::string backUp(const fs::path& file, const fs::path& backup) {
    const fs::path temporary = files::temporaryName(backup);
    if (::link(file.c_str(), temporary.c_str()) != 0) {
        if (errno == ENOENT) return {};
        std::error_code ec;
        fs::copy_file(file, temporary, ec);
        if (ec) {
            fs::remove(temporary, ec);
            return "cannot back up to " + backup.string() + ": " + ec.message();
        }
    }
    if (::rename(temporary.c_str(), backup.c_str()) != 0) {
        const std::string problem =
            "cannot back up to " + backup.string() + ": " + errnoText(errno);
        ::unlink(temporary.c_str());
        return problem;
    }
    // A rename between two links of one file does nothing and leaves both.
    ::unlink(temporary.c_str());
    return {};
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
    std::string text = object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // Indentation is for people; a store that large is kept readable by the game instead.
    if (text.size() > maxFileBytes)
        text = object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    return text;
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
    const files::ReadResult read = files::readRegularFile(file, maxFileBytes);
    if (read.missing) return result;
    if (!read.ok()) {
        // Far past any real preferences: read as corrupt, so it is kept aside.
        const bool tooLarge = read.problem.rfind("is larger", 0) == 0;
        result.status = tooLarge ? ReadStatus::invalid : ReadStatus::unreadable;
        result.error = read.problem;
        return result;
    }
    if (auto values = fromJson(read.text)) {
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
        const std::string text = toJson(values);
        // Never write what the next start would refuse to read.
        if (text.size() > maxFileBytes) {
            result.problem = "the preferences would take more than " +
                             std::to_string(maxFileBytes >> 20) + " MiB; " + file.string() +
                             " is left as it was";
            return result;
        }
        result.problem = ensureDirectory(dir);
        if (!result.problem.empty()) return result;
        // What a game killed between its write and its rename left behind.
        files::removeStaleTemporaries(dir, file.filename().string());
        files::removeStaleTemporaries(dir, sibling(file, ".bak").filename().string());

        // A failed backup costs only the safety copy, so the new contents still go in.
        std::string backupProblem =
            backUpCurrent ? backUp(file, sibling(file, ".bak")) : std::string();

        result.problem = files::writeFileAtomically(file, text, {.sync = true, .mode = 0600});
        if (!result.problem.empty()) return result;
        result.saved = true;
        result.problem = std::move(backupProblem);
    } catch (const std::exception& error) {
        if (result.problem.empty()) result.problem = error.what();
    } catch (...) {
        if (result.problem.empty()) result.problem = "unexpected error";
    }
    return result;
}

fs::path moveAside(const fs::path& file, std::string& problem) {
    // Linked under a name that is still free, so no earlier copy is ever replaced.
    for (int n = 0; n < 1000; ++n) {
        const fs::path aside =
            sibling(file, n == 0 ? std::string(".corrupt") : ".corrupt-" + std::to_string(n));
        if (::link(file.c_str(), aside.c_str()) == 0) {
            if (::unlink(file.c_str()) != 0) problem = errnoText(errno);
            return aside;
        }
        if (errno == EEXIST) continue;
        // A file system without hard links: take the free name by renaming.
        std::error_code ec;
        if (fs::exists(aside, ec)) continue;
        fs::rename(file, aside, ec);
        if (ec) {
            problem = ec.message();
            return {};
        }
        return aside;
    }
    problem = "every name for a corrupt copy is taken";
    return {};
}

} // namespace hf::prefs_file
