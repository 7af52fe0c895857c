/*
 * Opens, fills and closes the files that the command line names for a run. Each step does nothing
 * and succeeds when its option is absent, so a runner can call them all without asking. Failures
 * go to err as one line and come back as false.
 */
#include "platform/app/run_files.h"

#include "platform/app/input_recorder.h"
#include "platform/app/state_dump.h"
#include "platform/app/state_hash.h"
#include "platform/core/engine.h"
#include "platform/files/read_file.h"

#include <ostream>

namespace hf {

bool loadInputScript(const CommandLine& options,
                     std::optional<InputScript>& script,
                     std::ostream& err) {
    // Cleared first, so a failed load never leaves an earlier script in place.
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
    // With every_ at 10 and 25 frames, states are written after frames 10, 20 and 25. Testing
    // every_ first keeps the remainder from dividing by zero, and a last frame that is also a
    // multiple is written once.
    if (out_.isOpen() && every_ > 0 && (frame % every_ == 0 || last))
        out_.write(dumpState(engine).dump() + "\n");
}

bool DumpWriter::finish(Engine& engine, std::ostream& err) {
    if (!out_.isOpen()) return true;
    // Without an interval nothing has been written yet, so the single state goes out here,
    // indented because it need not fit on one line.
    if (every_ == 0) out_.write(dumpState(engine).dump(1) + "\n");
    if (std::string problem = out_.close(); !problem.empty()) {
        err << problem << "\n";
        return false;
    }
    return true;
}

bool openRecording(const CommandLine& options,
                   Engine& engine,
                   InputRecorder& recorder,
                   std::ostream& err) {
    if (!options.record) return true;
    // Size, scene and language are read as the recording opens, so the header holds what the run
    // starts from and not what play changes later.
    const glm::ivec2 screen = engine.screenSize();
    const std::string& language = engine.systemLanguage();
    const std::string header =
        "hollowfield recording: play it with --input, started as this run was:\n"
        "  --scene \"" +
        engine.sceneManager().activeSceneName() + "\" --seed " + std::to_string(options.seed) +
        (language.empty() ? std::string(" (no system language)") : " --lang " + language) +
        " --size " + std::to_string(screen.x) + "x" + std::to_string(screen.y) + "\n" +
        "and the preferences this run started with (they change as the game is played).";
    if (std::string problem = recorder.open(*options.record, header); !problem.empty()) {
        err << problem << "\n";
        return false;
    }
    return true;
}

bool finishRecording(InputRecorder& recorder, std::ostream& err) {
    // A recorder that was never opened returns an empty string, which counts as success.
    if (std::string problem = recorder.finish(); !problem.empty()) {
        err << problem << "\n";
        return false;
    }
    return true;
}

void printStateHash(const CommandLine& options, Engine& engine, std::ostream& out) {
    if (options.hash) out << hashText(stateHash(engine)) << std::endl;
}

} // namespace hf
