#include "platform/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace hf {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !isSpace(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// "left   shift" and "left shift" name the same key.
std::string joinWords(const std::vector<std::string_view>& words, std::size_t first) {
    std::string out;
    for (std::size_t i = first; i < words.size(); ++i) {
        if (!out.empty()) out += ' ';
        out += words[i];
    }
    return out;
}

std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

struct LineError {
    std::string message;
};

template <typename T>
using LineResult = std::variant<T, LineError>;

LineResult<float> parseNumber(std::string_view word, std::string_view what) {
    std::string_view digits = word;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        return LineError{std::string(what) + " " + quoted(word) + " is not a number"};
    }
    if (!std::isfinite(value))
        return LineError{std::string(what) + " " + quoted(word) + " is not finite"};
    return value;
}

LineResult<InputScript::Command> parseKeyCommand(std::string_view command,
                                                 const std::vector<std::string_view>& words) {
    if (words.size() < 2) return LineError{std::string(command) + " needs a key name"};
    std::string key = joinWords(words, 1);
    if (command == "press") return InputScript::Press{std::move(key)};
    if (command == "hold") return InputScript::Hold{std::move(key)};
    return InputScript::Release{std::move(key)};
}

LineResult<InputScript::Command> parseAxis(const std::vector<std::string_view>& words) {
    if (words.size() != 3) return LineError{"axis takes a name and a value (axis NAME VALUE)"};
    if (!Input::isAxis(words[1])) {
        std::string known;
        for (std::string_view name : Input::axisNames())
            known += (known.empty() ? "" : ", ") + std::string(name);
        return LineError{"unknown axis " + quoted(words[1]) + " (known: " + known + ")"};
    }
    if (words[2] == "off") return InputScript::Axis{std::string(words[1]), std::nullopt};
    const auto value = parseNumber(words[2], "axis value");
    if (const auto* err = std::get_if<LineError>(&value)) return *err;
    const float target = std::get<float>(value);
    if (target < -1.0f || target > 1.0f) {
        return LineError{"axis value " + quoted(words[2]) + " is outside [-1, 1]"};
    }
    return InputScript::Axis{std::string(words[1]), target};
}

LineResult<glm::vec2> parseVector(const std::vector<std::string_view>& words,
                                  std::string_view usage) {
    if (words.size() != 3)
        return LineError{std::string(words[0]) + " takes two numbers (" + std::string(usage) + ")"};
    const auto x = parseNumber(words[1], words[0]);
    if (const auto* err = std::get_if<LineError>(&x)) return *err;
    const auto y = parseNumber(words[2], words[0]);
    if (const auto* err = std::get_if<LineError>(&y)) return *err;
    return glm::vec2(std::get<float>(x), std::get<float>(y));
}

LineResult<InputScript::Command> parseJoystick(const std::vector<std::string_view>& words) {
    if (words.size() == 2 && words[1] == "off") return InputScript::Joystick{std::nullopt};
    const auto value = parseVector(words, "joystick X Y, or joystick off");
    if (const auto* err = std::get_if<LineError>(&value)) return *err;
    return InputScript::Joystick{std::get<glm::vec2>(value)};
}

LineResult<InputScript::Command> parseDrag(const std::vector<std::string_view>& words) {
    const auto value = parseVector(words, "drag DX DY");
    if (const auto* err = std::get_if<LineError>(&value)) return *err;
    return InputScript::Drag{std::get<glm::vec2>(value)};
}

LineResult<int> parseWait(const std::vector<std::string_view>& words) {
    if (words.size() != 2) return LineError{"wait takes one frame count (wait N)"};
    const std::string_view word = words[1];
    int frames = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), frames);
    if (ec == std::errc::result_out_of_range)
        return LineError{"wait count " + quoted(word) + " is too large"};
    if (ec != std::errc() || end != word.data() + word.size()) {
        return LineError{"wait count " + quoted(word) + " is not a whole number"};
    }
    if (frames < 1) return LineError{"wait count must be at least 1, got " + quoted(word)};
    return frames;
}

} // namespace

std::string InputScriptError::describe() const {
    return "line " + std::to_string(line) + ": " + message;
}

InputScript::ParseResult InputScript::parse(std::string_view text) {
    InputScript script;
    std::vector<Command> pending;
    int frame = 0;
    int lineNumber = 0;

    const auto flushPending = [&] {
        if (!pending.empty()) script.frames_.push_back(FrameCommands{frame, std::move(pending)});
        pending.clear();
    };

    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t newline = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, newline - pos);
        pos = newline + 1;
        ++lineNumber;

        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = splitWords(line);
        if (words.empty()) continue;

        const std::string_view command = words[0];
        const auto fail = [&](std::string message) -> ParseResult {
            return InputScriptError{lineNumber, std::move(message)};
        };

        if (command == "wait") {
            const auto frames = parseWait(words);
            if (const auto* err = std::get_if<LineError>(&frames)) return fail(err->message);
            const int n = std::get<int>(frames);
            if (n > std::numeric_limits<int>::max() - 1 - frame)
                return fail("script runs too many frames");
            flushPending();
            frame += n;
            continue;
        }

        LineResult<Command> parsed =
            LineError{"unknown command " + quoted(command) +
                      " (press, hold, release, axis, joystick, drag, tap, wait)"};
        if (command == "press" || command == "hold" || command == "release") {
            parsed = parseKeyCommand(command, words);
        } else if (command == "axis") {
            parsed = parseAxis(words);
        } else if (command == "joystick") {
            parsed = parseJoystick(words);
        } else if (command == "drag") {
            parsed = parseDrag(words);
        } else if (command == "tap") {
            if (words.size() < 2) return fail("tap needs an object id");
            parsed = Tap{joinWords(words, 1)};
        }
        if (auto* err = std::get_if<LineError>(&parsed)) return fail(std::move(err->message));
        pending.push_back(std::move(std::get<Command>(parsed)));
    }

    if (!pending.empty()) {
        flushPending();
        frame += 1;
    }
    script.frameCount_ = frame;
    return script;
}

const std::vector<InputScript::Command>* InputScript::commandsAt(int frame) const {
    const auto it =
        std::lower_bound(frames_.begin(), frames_.end(), frame,
                         [](const FrameCommands& f, int value) { return f.frame < value; });
    return it != frames_.end() && it->frame == frame ? &it->commands : nullptr;
}

void InputScript::releasePresses(int frame, Input& input) const {
    if (const auto* commands = commandsAt(frame)) {
        for (const Command& command : *commands) {
            if (const auto* press = std::get_if<Press>(&command)) input.keyEvent(press->key, false);
        }
    }
}

void InputScript::applyFrame(int frame, Input& input, std::vector<std::string>& tapsOut) const {
    // Last frame's presses let go first, so a press on the very next frame is a fresh press.
    releasePresses(frame - 1, input);
    const auto* current = commandsAt(frame);
    if (current == nullptr) return;
    for (const Command& command : *current) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, Press> || std::is_same_v<T, Hold>) {
                    input.keyEvent(c.key, true);
                } else if constexpr (std::is_same_v<T, Release>) {
                    input.keyEvent(c.key, false);
                } else if constexpr (std::is_same_v<T, Axis>) {
                    input.setAxisOverride(c.name, c.target);
                } else if constexpr (std::is_same_v<T, Joystick>) {
                    input.setScriptedJoystick(c.value);
                } else if constexpr (std::is_same_v<T, Drag>) {
                    input.addScriptedDrag(c.delta);
                } else if constexpr (std::is_same_v<T, Tap>) {
                    tapsOut.push_back(c.objectId);
                }
            },
            command);
    }
}

} // namespace hf
