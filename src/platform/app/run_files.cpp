#include "platform/app/run_files.h"

#include "platform/app/state_dump.h"

#include <ostream>
#include <sstream>

namespace hf {

namespace {

bool readFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

} // namespace

bool loadInputScript(const CommandLine& options, std::optional<InputScript>& script,
                     std::ostream& err) {
    script.reset();
    if (!options.input) return true;
    std::string text;
    if (!readFile(*options.input, text)) {
        err << options.input->string() << ": cannot be read\n";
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
