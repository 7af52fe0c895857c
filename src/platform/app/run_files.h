// The files a run reads and writes, shared by the headless and desktop runners: the input file
// named by --input, the state dump of --dump / --dump-every, the recording of --record, and the
// state hash that --hash prints.
#pragma once

#include "platform/app/command_line.h"
#include "platform/files/write_file.h"
#include "platform/input/input_script.h"

#include <iosfwd>
#include <optional>

namespace hf {

class Engine;
class InputRecorder;

// The input file of `options` (nothing without --input); false, with the reason on `err`, when it
// cannot be read or parsed.
bool loadInputScript(const CommandLine& options,
                     std::optional<InputScript>& script,
                     std::ostream& err);

// Writes the dump: one state after the last frame, or a JSON line every K frames and the last.
class DumpWriter {
public:
    // False, with the reason on `err`, when the dump file cannot be written.
    bool open(const CommandLine& options, std::ostream& err);
    // After each frame (counted from 1); `last` on the run's final frame.
    void afterFrame(Engine& engine, long long frame, bool last);
    // When the run ends; false, with the reason on `err`, when any of the dump was not written.
    bool finish(Engine& engine, std::ostream& err);

private:
    files::FileWriter out_;
    int every_ = 0;
};

// Makes `recorder` ready for the --record file (nothing without --record), its header naming what
// a replay must start from; call once the first scene is loaded. False, with the reason on `err`,
// when the file cannot be written.
bool openRecording(const CommandLine& options,
                   Engine& engine,
                   InputRecorder& recorder,
                   std::ostream& err);
// Writes the recording, if one was made; false, with the reason on `err`, when it was not written.
bool finishRecording(InputRecorder& recorder, std::ostream& err);

// With --hash: one line on `out`, the state hash of the game after the last frame.
void printStateHash(const CommandLine& options, Engine& engine, std::ostream& out);

} // namespace hf
