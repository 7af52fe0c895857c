#include "platform/app/run_files.h"

#include "platform/app/state_dump.h"

#include <cerrno>
#include <ostream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hf {

namespace {

std::string errnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Reads a regular file of at most `limit` bytes; otherwise "" with the reason in `problem`.
// A FIFO or a device could block or never end, so only regular files are read (non-blocking
// open, so a FIFO without a writer cannot hang us before we can look at it).
std::string readRegularFile(const std::filesystem::path& file, std::size_t limit,
                            std::string& problem) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        problem = "cannot be read (" + errnoText(errno) + ")";
        return {};
    }
    std::string text;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        problem = "cannot be read (" + errnoText(errno) + ")";
    } else if (S_ISDIR(info.st_mode)) {
        problem = "is a directory, not a file";
    } else if (!S_ISREG(info.st_mode)) {
        problem = "is not a regular file";
    } else {
        char buffer[65536];
        while (problem.empty()) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                problem = "cannot be read (" + errnoText(errno) + ")";
            } else if (text.size() + static_cast<std::size_t>(n) > limit) {
                problem = "is larger than " + std::to_string(limit >> 20) + " MiB";
            } else {
                text.append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
    ::close(fd);
    if (!problem.empty()) text.clear();
    return text;
}

} // namespace

bool loadInputScript(const CommandLine& options, std::optional<InputScript>& script,
                     std::ostream& err) {
    script.reset();
    if (!options.input) return true;
    std::string problem;
    const std::string text = readRegularFile(*options.input, InputScript::kMaxFileBytes, problem);
    if (!problem.empty()) {
        err << options.input->string() << ": " << problem << "\n";
        return false;
    }
    auto parsed = InputScript::parse(text);
    if (auto* e = std::get_if<InputScriptError>(&parsed)) {
        err << options.input->string() << ":" << e->line << ": " << e->message << "\n";
        return false;
    }
    script = std::move(std::get<InputScript>(parsed));
    return true;
}

bool DumpWriter::open(const CommandLine& options, std::ostream& err) {
    every_ = options.dumpEvery;
    if (!options.dump) return true;
    out_.open(*options.dump, std::ios::binary | std::ios::trunc);
    if (!out_) {
        err << options.dump->string() << ": cannot be written\n";
        return false;
    }
    return true;
}

void DumpWriter::afterFrame(Engine& engine, long long frame, bool last) {
    if (out_.is_open() && every_ > 0 && (frame % every_ == 0 || last))
        out_ << dumpState(engine).dump() << "\n";
}

void DumpWriter::finish(Engine& engine) {
    if (out_.is_open() && every_ == 0) out_ << dumpState(engine).dump(1) << "\n";
    if (out_.is_open()) out_.flush();
}

} // namespace hf
