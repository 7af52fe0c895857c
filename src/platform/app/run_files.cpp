#include "platform/app/run_files.h"

#include "platform/app/state_dump.h"
#include "platform/files/read_file.h"

#include <ostream>

namespace hf {

bool loadInputScript(const CommandLine& options,
                     std::optional<InputScript>& script,
                     std::ostream& err) {
    script.reset();
    if (!options.input) return true;
    const files::ReadResult file =
        files::readRegularFile(*options.input, InputScript::kMaxFileBytes);
    if (!file.ok()) {
        err << options.input->string() << ": " << file.problem << "\n";
        return false;
    }
    auto parsed = InputScript::parse(file.text);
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
    if (std::string problem = out_.open(*options.dump); !problem.empty()) {
        err << problem << "\n";
        return false;
    }
    return true;
}

void DumpWriter::afterFrame(Engine& engine, long long frame, bool last) {
    if (out_.isOpen() && every_ > 0 && (frame % every_ == 0 || last))
        out_.write(dumpState(engine).dump() + "\n");
}

bool DumpWriter::finish(Engine& engine, std::ostream& err) {
    if (!out_.isOpen()) return true;
    if (every_ == 0) out_.write(dumpState(engine).dump(1) + "\n");
    if (std::string problem = out_.close(); !problem.empty()) {
        err << problem << "\n";
        return false;
    }
    return true;
}

} // namespace hf
