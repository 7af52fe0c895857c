/*
 * Turns each frame's input into the text commands of an input file and writes them in one go when
 * the run ends. A successful open resets the state, recordFrame then runs once before each engine
 * frame, and finish settles the last wait and writes. Commands gather in text_, while waiting_
 * counts the frames that no wait line covers yet. Input that no file can hold, or too much of it,
 * does not stop the run: it is noted in problem_ or tooLarge_, and finish then refuses to write.
 */
#include "platform/app/input_recorder.h"

#include "platform/core/time.h"
#include "platform/files/read_file.h"
#include "platform/files/write_file.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <variant>

#include <sys/stat.h>
#include <unistd.h>

namespace hf {

namespace fs = std::filesystem;

static_assert(InputScript::kMaxFrameSeconds == Time::kMaxFrameTime,
              "a recording's dt must cover every frame time the engine runs");

namespace {

// The shortest text that an input file reads back as this very float (it reads a double, then
// takes the nearest float); the double's own text where the shortest float text would not.
std::string number(float value) {
    // The shortest text of a double takes at most 24 characters, so neither conversion can run out
    // of room.
    char text[64];
    const auto shortest = std::to_chars(text, text + sizeof text, value);
    double back = 0.0;
    std::from_chars(text, shortest.ptr, back);
    // Reading through a double rounds twice, which can in rare cases land on a neighbouring float.
    // For 0.1f the text "0.1" comes back as the same float and is kept.
    if (static_cast<float>(back) == value) return std::string(text, shortest.ptr);
    const auto exact = std::to_chars(text, text + sizeof text, static_cast<double>(value));
    return std::string(text, exact.ptr);
}

std::string pair(glm::vec2 v) { return number(v.x) + " " + number(v.y); }

// A NaN coordinate makes its comparison false, so it counts as not fitting.
bool placeFits(glm::vec2 p) {
    return std::fabs(p.x) <= InputScript::kMaxPositionPixels &&
           std::fabs(p.y) <= InputScript::kMaxPositionPixels;
}

bool gameReads(std::string_view key) {
    const auto keys = InputScript::keyNames();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string_view familyName(ControllerFamily family) {
    switch (family) {
    case ControllerFamily::Xbox:
        return "xbox";
    case ControllerFamily::PlayStation:
        return "playstation";
    case ControllerFamily::Nintendo:
        return "nintendo";
    case ControllerFamily::Unknown:
        break;
    }
    return "unknown";
}

std::string_view phaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "began";
    case TouchPhase::Ended:
        return "ended";
    case TouchPhase::Moved:
    case TouchPhase::Stationary: // never queued
        break;
    }
    return "moved";
}

// A comment line that an input file accepts: no control characters, whole UTF-8 characters, and
// well inside the longest line.
std::string commentLine(std::string text) {
    // Without the cast, a signed char would make the bytes of a UTF-8 character negative and turn
    // them all into question marks.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    constexpr std::size_t kLongest = 1000;
    if (text.size() > kLongest) {
        // Steps back while the first byte to be dropped continues a character, so that none is cut
        // in half. With a three-byte character at 998 to 1000, end goes from 1000 to 998 and the
        // whole character is left out.
        std::size_t end = kLongest;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text.resize(end);
    }
    return "# " + text + "\n";
}

} // namespace

std::string InputRecorder::open(const fs::path& file, const std::string& header) {
    struct stat info {};
    // A file that does not exist yet makes stat fail and passes. stat follows links, so a link to
    // a regular file passes too.
    if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return file.string() +
               (S_ISDIR(info.st_mode) ? " is a directory, not a file" : " is not a regular file");
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return "cannot write " + file.string() + ": its folder " + folder.string() +
               " does not exist";
    // The folder's permission is the one that counts, since the recording is renamed into place
    // there.
    if (::access(folder.c_str(), W_OK) != 0)
        return "cannot write " + file.string() + ": " + files::errnoText(errno);
    // Nothing is changed before every check has passed, so a refused open leaves the recorder as
    // it was.
    file_ = file;
    header_.clear();
    // Empty lines are skipped: "a\n\nb" becomes "# a" and "# b". Without a last newline, find
    // gives npos, which min brings down to the size, and start then passes the size and ends the
    // loop.
    for (std::size_t start = 0; start <= header.size();) {
        const std::size_t end = std::min(header.find('\n', start), header.size());
        if (end > start) header_ += commentLine(header.substr(start, end - start));
        start = end + 1;
    }
    text_.clear();
    // Emptied so that the first frame of this recording writes its own dt and screen.
    frameTime_.reset();
    screen_.reset();
    frames_ = 0;
    waiting_ = 0;
    problem_.clear();
    tooLarge_ = false;
    open_ = true;
    return {};
}

void InputRecorder::recordFrame(const Input& input, double seconds, glm::ivec2 screen) {
    if (!open_) return;
    // Counted first, so that frames are numbered from 1 in the problem text.
    ++frames_;
    // The frame's commands are held apart from text_, because the wait for the frames before them
    // has to be written first.
    std::string commands;
    const auto add = [&commands](const std::string& line) {
        commands += line;
        commands += '\n';
    };
    // Keeps the first problem only. The command is still added after it, but finish will not write
    // the file.
    const auto cannot = [this](const std::string& what) {
        if (problem_.empty())
            problem_ = "frame " + std::to_string(frames_) + " took " + what +
                       ", which no input file can hold";
    };
    // As the engine takes it: capped, then a float.
    const float dt =
        static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(Time::kMaxFrameTime)));
    // An empty optional differs from every value, so the first frame always has commands. The
    // comparison uses the capped float, so two long frames that are capped alike write dt once.
    if (frameTime_ != dt) add("dt " + number(dt));
    frameTime_ = dt;
    if (screen_ != screen) {
        if (glm::any(glm::lessThan(screen, glm::ivec2(1))) ||
            glm::any(glm::greaterThan(screen, glm::ivec2(InputScript::kMaxScreenSide))))
            cannot("a screen of " + std::to_string(screen.x) + "x" + std::to_string(screen.y));
        add("screen " + std::to_string(screen.x) + " " + std::to_string(screen.y));
    }
    screen_ = screen;

    // The queue's order is kept, so a press and a release within one frame come back in the order
    // they were made.
    for (const Input::QueuedEvent& event : input.queuedEvents()) {
        std::visit(
            [&](const auto& e) {
                using T = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<T, Input::KeyChange>) {
                    // A frame with nothing but unread keys stays without commands and only
                    // lengthens the wait.
                    if (gameReads(e.key))
                        add(std::string("key ") + (e.down ? "down " : "up ") + e.key);
                } else if constexpr (std::is_same_v<T, Input::PointerButton>) {
                    if (!placeFits(e.position)) cannot("a pointer at " + pair(e.position));
                    add(std::string("pointer ") + (e.down ? "down " : "up ") + pair(e.position));
                } else if constexpr (std::is_same_v<T, Input::PointerMove>) {
                    if (!placeFits(e.position)) cannot("a pointer at " + pair(e.position));
                    add("pointer move " + pair(e.position));
                } else if constexpr (std::is_same_v<T, Input::TouchChange>) {
                    if (e.fingerId < 0 || e.fingerId > InputScript::kMaxFingerId ||
                        !placeFits(e.position))
                        cannot("finger " + std::to_string(e.fingerId) + " at " + pair(e.position));
                    add("touch " + std::string(phaseName(e.phase)) + " " +
                        std::to_string(e.fingerId) + " " + pair(e.position));
                } else if constexpr (std::is_same_v<T, Input::AxisOverride>) {
                    const std::string name(Input::axisNames().at(e.axis));
                    add("axis " + name + " " + (e.target ? number(*e.target) : "off"));
                } else if constexpr (std::is_same_v<T, Input::JoystickChange>) {
                    add("joystick " + (e.value ? pair(*e.value) : "off"));
                } else if constexpr (std::is_same_v<T, Input::ControllerStickChange>) {
                    add("stick value " + pair(e.value));
                } else if constexpr (std::is_same_v<T, Input::DeviceUse>) {
                    if (e.device == InputDevice::Controller)
                        add("device controller " + std::string(familyName(e.family)));
                    else
                        add(e.device == InputDevice::Touch ? "device touch" : "device keyboard");
                }
            },
            event);
    }
    // The look drag is one sum for the frame, so it gets a single line after the events. A zero
    // drag is left out, or every quiet frame would have a command.
    const glm::vec2 drag = input.pendingDrag();
    if (drag != glm::vec2(0.0f)) {
        if (std::fabs(drag.x) > InputScript::kMaxDragPixels ||
            std::fabs(drag.y) > InputScript::kMaxDragPixels)
            cannot("a look drag of " + pair(drag));
        add("drag " + pair(drag));
    }

    if (commands.empty()) {
        ++waiting_;
        return;
    }
    // The wait moves playback on to this frame, so it must come before the frame's commands.
    flushWait();
    append(commands);
    // This frame itself has to be waited out before the next commands. With commands in frames 1
    // and 4 only, frame 1 sets the count to 1, frames 2 and 3 raise it to 3, and frame 4 writes
    // "wait 3" ahead of its own.
    waiting_ = 1;
}

void InputRecorder::append(const std::string& text) {
    // Past what an input file may hold the rest is dropped; finish says so.
    if (text_.size() + text.size() > InputScript::kMaxFileBytes) {
        // Stays set until the next open, so a shorter text that still fits later cannot make a
        // recording with a gap pass as whole.
        tooLarge_ = true;
        return;
    }
    text_ += text;
}

void InputRecorder::flushWait() {
    while (waiting_ > 0) {
        // One line waits for at most kMaxFrames, so a longer wait is split over several lines.
        const long long n = std::min<long long>(waiting_, InputScript::kMaxFrames);
        append("wait " + std::to_string(n) + "\n");
        waiting_ -= n;
    }
}

std::string InputRecorder::finish() {
    if (!open_) return {};
    // Closed before anything can fail, so a second finish does nothing and later frames are
    // ignored.
    open_ = false;
    flushWait();
    const std::string name = file_.string();
    if (!problem_.empty()) return name + ": not written: " + problem_;
    // The frame count is known only now, so its comment line is added to the header here.
    const std::string head =
        header_ + commentLine(std::to_string(frames_) + (frames_ == 1 ? " frame" : " frames"));
    if (frames_ > InputScript::kMaxFrames)
        return name + ": not written: the run took " + std::to_string(frames_) +
               " frames, more than an input file may hold (" +
               std::to_string(InputScript::kMaxFrames) + ")";
    // append measured the commands alone; the header counts towards the limit as well.
    if (tooLarge_ || head.size() + text_.size() > InputScript::kMaxFileBytes)
        return name + ": not written: the recording would be larger than an input file may be (" +
               std::to_string(InputScript::kMaxFileBytes >> 20) + " MiB)";
    const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    // What a game killed between its write and its rename left behind.
    files::removeStaleTemporaries(folder, file_.filename().string());
    return files::writeFileAtomically(file_, head + text_);
}

} // namespace hf
