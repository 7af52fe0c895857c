// InputRecorder: what the game took in, frame by frame, written as an input file that --input
// plays back exactly. It reads the engine's input where the engine reads it: the calls queued on
// Input's backend side for the coming frame (whatever made them: the SDL devices of a window, an
// input file being played, a tap resolved to the pointer on its widget), the look delta they add up
// to, the frame time and the screen's size. Each call becomes the one command that makes it again
// (`key down e`, `pointer up 640 360`, `touch began 0 200 600`, `device controller xbox`, `drag`,
// `joystick`, `axis`, `stick value`), with `dt` and `screen` where they change and `wait N` for
// the frames between; numbers are written so that they read back as the very floats the game saw.
// Keys the game never reads (F5, Backspace) are left out.
//
// The file is made whole when the run ends, under a temporary name renamed into place. A path
// that cannot be written (a folder, a FIFO or a device in its place, a missing folder) is refused
// at open, before the run; a recording longer than an input file may be is refused at the end.
#pragma once

#include <glm/glm.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace hf {

class Input;

class InputRecorder {
public:
    // Checks that `file` may be written; an empty string when it may, else the reason. `header`
    // goes at the top as comment lines (one a line, "# " added).
    std::string open(const std::filesystem::path& file, const std::string& header);
    bool isOpen() const { return open_; }

    // Just before the engine's frame of `seconds` at `screen`, with the input it is about to take.
    void recordFrame(const Input& input, double seconds, glm::ivec2 screen);

    // Writes the file; an empty string on success, else the reason. Nothing to do unless open.
    std::string finish();

    long long frames() const { return frames_; }
    // The commands so far, without the header (the wait of the last frames still to come).
    const std::string& text() const { return text_; }

private:
    void append(const std::string& text);
    void flushWait();

    bool open_ = false;
    std::filesystem::path file_;
    std::string header_;
    std::string text_;
    std::string problem_; // the first input that no input file can hold
    std::optional<float> frameTime_;
    std::optional<glm::ivec2> screen_;
    long long frames_ = 0;
    long long waiting_ = 0; // frames recorded since the last command, not yet in a `wait`
    bool tooLarge_ = false;
};

} // namespace hf
