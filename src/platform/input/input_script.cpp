/*
 * Parses a text of one command a line into command lists by frame, then plays them into an Input.
 * InputScript::parse checks each line as text, splits it into words and gives them to the parser
 * for that command, which returns a command or a LineError; the first error ends the parse and
 * gets its line number there. Commands gather until a `wait` closes their frame and moves the
 * frame counter on. For playback, applyFrame has to run frame by frame in order, because it lets
 * go of the previous frame's presses before it applies its own commands. The right stick's tilt is
 * kept from frame to frame.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace hf {

namespace {

// A carriage return counts as space, so lines that end in CRLF read the same as those that end in
// LF.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The words are views into `text`, which has to outlive them.
std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !isSpace(text[i])) ++i;
        // After trailing spaces `start` is already at the end, so no empty word is added.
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

// Every key the game's scripts and the controller buttons press, as the keyboard backend names
// them; the README's input-file section lists the same names (its tests hold them together).
constexpr std::array<std::string_view, 18> kKeyNames{
    "e", "escape", "return", "left shift", "tab", "m",    "c",    "j",     "p",
    "w", "a",      "s",      "d",          "up",  "down", "left", "right", "space",
};

// Counted in characters, not bytes, so the echo of a long word can take more than 80 bytes.
constexpr std::size_t kMaxEchoCharacters = 80;

// Continuation bytes have the form 10xxxxxx, so the top two bits are enough to tell.
bool isUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Where the first byte that breaks UTF-8 sits (overlong forms and surrogates included), or npos.
std::size_t invalidUtf8At(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            // Two-byte leads begin at C2, because C0 and C1 could only start overlong forms of
            // ASCII.
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            // E0 followed by less than A0 would be an overlong form of a code point below U+0800.
            if (c == 0xE0) low = 0xA0;
            // ED followed by more than 9F would encode a surrogate, U+D800 to U+DFFF.
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            // F0 followed by less than 90 would be an overlong form of a code point below U+10000.
            if (c == 0xF0) low = 0x90;
            // F4 followed by more than 8F would pass U+10FFFF, the last code point.
            if (c == 0xF4) high = 0x8F;
        } else {
            // Reached by a stray continuation byte, by C0 and C1, and by F5 and above.
            return i;
        }
        // A character cut off by the end of the line is reported at its first byte.
        if (i + length > text.size()) return i;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high) return i;
        for (std::size_t k = 2; k < length; ++k)
            if (!isUtf8Continuation(static_cast<unsigned char>(text[i + k]))) return i;
        i += length;
    }
    return std::string_view::npos;
}

// Why a line cannot be read as text, or "" when it can.
std::string textProblem(std::string_view line) {
    // The length comes first, so the scans below run over at most kMaxLineBytes bytes; a line of
    // exactly that length passes.
    if (line.size() > InputScript::kMaxLineBytes) {
        return "line is " + std::to_string(line.size()) + " bytes long, more than " +
               std::to_string(InputScript::kMaxLineBytes);
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        // Columns count bytes from 1, so after a two-byte character the column is one more than
        // the character count.
        if (c == 0) return "NUL byte at column " + std::to_string(i + 1);
        if ((c < 0x20 && !isSpace(line[i])) || c == 0x7F)
            return "control character at column " + std::to_string(i + 1);
    }
    if (const std::size_t bad = invalidUtf8At(line); bad != std::string_view::npos)
        return "not valid UTF-8 at column " + std::to_string(bad + 1);
    return {};
}

// Words are checked text by then, so cutting only has to keep whole characters.
std::string quoted(std::string_view s) {
    std::size_t end = 0;
    std::size_t characters = 0;
    while (end < s.size() && characters < kMaxEchoCharacters) {
        // One step takes the first byte of a character and the inner loop its continuation bytes,
        // so the cut falls between characters.
        ++end;
        while (end < s.size() && isUtf8Continuation(static_cast<unsigned char>(s[end]))) ++end;
        ++characters;
    }
    // The ellipsis appears only when something was cut; a word of exactly 80 characters is shown
    // whole.
    return "'" + std::string(s.substr(0, end)) + (end < s.size() ? "\u2026'" : "'");
}

std::string knownKeys() {
    std::string known;
    for (std::string_view name : kKeyNames)
        known += (known.empty() ? "" : ", ") + std::string(name);
    return known;
}

// Carries no line number, since the parsers see only words; InputScript::parse adds it.
struct LineError {
    std::string message;
};

// Either the parsed value or the reason it was refused. Callers look for the LineError first and
// only then take the value with std::get.
template <typename T>
using LineResult = std::variant<T, LineError>;

// from_chars calls a number too close to zero for a double out of range, just as it does one too
// large; the first is a zero to the game, the second is refused. `number` has no sign and is
// known to be a well-formed decimal.
bool belowDoubleRange(std::string_view number) {
    constexpr long long kFar = 1'000'000'000; // past any exponent that a 4096-byte line can offset
    const std::size_t e = number.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view text = number.substr(e + 1);
        // from_chars does not take a leading plus, though an exponent such as e+5 may have one.
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        const auto read = std::from_chars(text.data(), text.data() + text.size(), exponent);
        // The exponent does not even fit a long long, so its sign alone decides; no mantissa on
        // one line could shift it back.
        if (read.ec == std::errc::result_out_of_range) return !text.empty() && text.front() == '-';
        // Keeps the sums below from overflowing, while the result stays far beyond what the
        // mantissa's digits can offset.
        exponent = std::clamp(exponent, -kFar, kFar);
    }
    // The power of ten of the first significant digit.
    const std::string_view mantissa = number.substr(0, e);
    // Without a point the whole mantissa counts as the integer part.
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::string_view whole = mantissa.substr(0, point);
    // For 1234e-400 the first digit stands for 10 to the 3, so the sum is -397 and the number is
    // too small. For 1e400 the sum is 400, so it is too large.
    if (const std::size_t first = whole.find_first_not_of('0'); first != std::string_view::npos)
        return exponent + static_cast<long long>(whole.size() - first - 1) < 0;
    // The min keeps substr within bounds when there is no point.
    const std::string_view fraction = mantissa.substr(std::min(point + 1, mantissa.size()));
    const std::size_t first = fraction.find_first_not_of('0');
    // For 0.05e400 the first nonzero digit is at index 1, which gives 400 - 2 = 398: too large. A
    // mantissa of zeros only is a zero whatever its exponent.
    return first == std::string_view::npos || exponent - static_cast<long long>(first + 1) < 0;
}

// Read as a double, so that every float, denormals included, comes out as its nearest value.
LineResult<double> parseNumber(std::string_view word, std::string_view what) {
    std::string_view digits = word;
    // from_chars takes a minus but not a plus, so the plus is dropped here.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    const bool outOfRange = ec == std::errc::result_out_of_range;
    // from_chars stops at the first character it cannot use, so 1.5x would read as 1.5; requiring
    // `end` at the end of the word refuses it.
    if ((ec != std::errc() && !outOfRange) || end != digits.data() + digits.size() ||
        digits.empty())
        return LineError{std::string(what) + " " + quoted(word) + " is not a number"};
    if (outOfRange) {
        const bool negative = digits.front() == '-';
        // belowDoubleRange expects no sign, so the minus is taken off first and goes back on the
        // zero below.
        if (!belowDoubleRange(negative ? digits.substr(1) : digits))
            return LineError{std::string(what) + " " + quoted(word) + " is out of range"};
        // -1e-400 becomes -0.0 and 1e-400 becomes 0.0.
        value = negative ? -0.0 : 0.0;
    }
    // from_chars also reads words such as inf and nan, which must not reach the game as numbers.
    if (!std::isfinite(value))
        return LineError{std::string(what) + " " + quoted(word) + " is not finite"};
    return value;
}

std::string knownButtons() {
    std::string known;
    for (std::string_view name : controllerButtonNames())
        known += (known.empty() ? "" : ", ") + std::string(name);
    return known;
}

// A controller button named by the words from `first` on: `pad south`, `hold pad south`.
LineResult<InputScript::Command> parsePadButton(const std::vector<std::string_view>& words,
                                                std::size_t first,
                                                InputScript::ButtonAction action) {
    // `first` is 1 for `pad south` and 2 for `hold pad south`, so the message repeats the form
    // that was typed: "pad needs" or "hold pad needs".
    if (words.size() <= first)
        return LineError{std::string(words[0]) + (first > 1 ? " pad" : "") +
                         " needs a button name (known: " + knownButtons() + ")"};
    // A name may be several words, so the rest of the line is joined before the lookup.
    const std::string name = joinWords(words, first);
    const auto button = controllerButtonNamed(name);
    if (!button)
        return LineError{"unknown controller button " + quoted(name) +
                         " (known: " + knownButtons() + ")"};
    return InputScript::PadButton{*button, action};
}

LineResult<InputScript::Command> parseKeyCommand(std::string_view command,
                                                 const std::vector<std::string_view>& words) {
    // `press` has no pad form, as `pad` alone already presses a button. `press pad south`
    // therefore goes on to the key lookup and fails there as an unknown key.
    if (command != "press" && words.size() >= 2 && words[1] == "pad")
        return parsePadButton(words, 2,
                              command == "hold" ? InputScript::ButtonAction::Hold
                                                : InputScript::ButtonAction::Release);
    if (words.size() < 2) return LineError{std::string(command) + " needs a key name"};
    std::string key = joinWords(words, 1);
    // The match is exact, so `press W` is refused here even though Input itself ignores case.
    if (std::find(kKeyNames.begin(), kKeyNames.end(), key) == kKeyNames.end())
        return LineError{"unknown key " + quoted(key) + " (known: " + knownKeys() + ")"};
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
    // No value means the override ends, and Input lets the keys drive the axis again.
    if (words[2] == "off") return InputScript::Axis{std::string(words[1]), std::nullopt};
    const auto value = parseNumber(words[2], "axis value");
    if (const auto* err = std::get_if<LineError>(&value)) return *err;
    const double target = std::get<double>(value);
    // Checked as a double, before narrowing: 1.00000001 would round to 1 as a float, yet it is
    // refused. Values outside are an error here, not clamped as in Input::setAxisOverride.
    if (target < -1.0 || target > 1.0) {
        return LineError{"axis value " + quoted(words[2]) + " is outside [-1, 1]"};
    }
    return InputScript::Axis{std::string(words[1]), static_cast<float>(target)};
}

// Two numbers, each within [-limit, limit]; `unit` names what they count in the message.
LineResult<glm::vec2> parseVector(const std::vector<std::string_view>& words,
                                  std::string_view usage,
                                  float limit,
                                  std::string_view unit) {
    // The numbers have to be words 1 and 2. Commands with more words pass a shortened list, with
    // the command still first because the messages quote it.
    if (words.size() != 3)
        return LineError{std::string(words[0]) + " takes two numbers (" + std::string(usage) + ")"};
    glm::vec2 result(0.0f);
    for (int i = 0; i < 2; ++i) {
        const std::string_view word = words[static_cast<std::size_t>(i) + 1];
        const auto value = parseNumber(word, words[0]);
        if (const auto* err = std::get_if<LineError>(&value)) return *err;
        const double number = std::get<double>(value);
        // Both limits themselves are allowed; the comparison is made before the value is narrowed
        // to a float.
        if (std::fabs(number) > static_cast<double>(limit)) {
            return LineError{std::string(words[0]) + " value " + quoted(word) + " is outside " +
                             std::string(unit)};
        }
        result[i] = static_cast<float>(number);
    }
    return result;
}

LineResult<InputScript::Command> parseJoystick(const std::vector<std::string_view>& words) {
    // Has to come before parseVector, which would refuse two words as a wrong count.
    if (words.size() == 2 && words[1] == "off") return InputScript::Joystick{std::nullopt};
    const auto value = parseVector(words, "joystick X Y, or joystick off", 1.0f, "[-1, 1]");
    if (const auto* err = std::get_if<LineError>(&value)) return *err;
    return InputScript::Joystick{std::get<glm::vec2>(value)};
}

LineResult<InputScript::Command> parseStick(const std::vector<std::string_view>& words) {
    constexpr std::string_view usage = "stick left|right X Y, or stick left|right off";
    if (words.size() < 2)
        return LineError{"stick needs a side and a tilt (" + std::string(usage) + ")"};
    // `value` stands where a side would, so it is handled before the side is read.
    if (words[1] == "value") {
        if (words.size() != 4) return LineError{"stick value takes two numbers (stick value X Y)"};
        const auto value =
            parseVector({words[0], words[2], words[3]}, "stick value X Y", 1.0f, "[-1, 1]");
        if (const auto* err = std::get_if<LineError>(&value)) return *err;
        return InputScript::StickValue{std::get<glm::vec2>(value)};
    }
    // Left holds unless the word is `right`; any word other than the two is refused below.
    InputScript::StickSide side = InputScript::StickSide::Left;
    if (words[1] == "right")
        side = InputScript::StickSide::Right;
    else if (words[1] != "left")
        return LineError{"unknown stick " + quoted(words[1]) + " (known: left, right, value)"};
    // An empty tilt is played back as a zero tilt, which lets go of that stick.
    if (words.size() == 3 && words[2] == "off") return InputScript::Stick{side, std::nullopt};
    if (words.size() != 4)
        return LineError{"stick takes a side and two numbers (" + std::string(usage) + ")"};
    // Leaves the side out, so `stick left 0.5 0` reaches parseVector as stick, 0.5, 0.
    const auto value = parseVector({words[0], words[2], words[3]}, usage, 1.0f, "[-1, 1]");
    if (const auto* err = std::get_if<LineError>(&value)) return *err;
    return InputScript::Stick{side, std::get<glm::vec2>(value)};
}

std::string dragRange() {
    const std::string limit = std::to_string(static_cast<int>(InputScript::kMaxDragPixels));
    return "-" + limit + ".." + limit + " pixels a frame";
}

LineResult<InputScript::Command> parseDrag(const std::vector<std::string_view>& words) {
    // This limits a single drag; InputScript::parse also limits the sum of a frame's drags.
    const auto value = parseVector(words, "drag DX DY", InputScript::kMaxDragPixels, dragRange());
    if (const auto* err = std::get_if<LineError>(&value)) return *err;
    return InputScript::Drag{std::get<glm::vec2>(value)};
}

LineResult<int> parseWait(const std::vector<std::string_view>& words) {
    if (words.size() != 2) return LineError{"wait takes one frame count (wait N)"};
    const std::string_view word = words[1];
    int frames = 0;
    // For an int, from_chars takes no plus and stops at a point, so +3 and 2.5 both fail as not
    // whole.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), frames);
    // Tested before the general failure below, so a count too big for an int is called too large
    // rather than not a whole number.
    if (ec == std::errc::result_out_of_range)
        return LineError{"wait count " + quoted(word) + " is too large"};
    if (ec != std::errc() || end != word.data() + word.size()) {
        return LineError{"wait count " + quoted(word) + " is not a whole number"};
    }
    // A count of zero would not leave the frame, and a negative one would break the rising frame
    // order that the lookups search by.
    if (frames < 1) return LineError{"wait count must be at least 1, got " + quoted(word)};
    if (frames > InputScript::kMaxFrames) {
        return LineError{"wait count " + quoted(word) + " is too large (at most " +
                         std::to_string(InputScript::kMaxFrames) + ")"};
    }
    return frames;
}

// A number of `what` within [low, high]; `range` says which in the message.
LineResult<double> parseBounded(
    std::string_view word, std::string_view what, double low, double high, std::string_view range) {
    // Both ends of the range are accepted.
    const auto value = parseNumber(word, what);
    if (const auto* err = std::get_if<LineError>(&value)) return *err;
    const double number = std::get<double>(value);
    if (number < low || number > high)
        return LineError{std::string(what) + " " + quoted(word) + " is outside " +
                         std::string(range)};
    return number;
}

LineResult<int> parseWhole(std::string_view word, std::string_view what, int low, int high) {
    int number = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), number);
    const std::string range = std::to_string(low) + " to " + std::to_string(high);
    // Whatever overflows an int is also beyond `low` and `high`, so it gets the same message as
    // any other value out of range.
    if (ec == std::errc::result_out_of_range)
        return LineError{std::string(what) + " " + quoted(word) + " is outside " + range};
    if (ec != std::errc() || end != word.data() + word.size())
        return LineError{std::string(what) + " " + quoted(word) + " is not a whole number"};
    if (number < low || number > high)
        return LineError{std::string(what) + " " + quoted(word) + " is outside " + range};
    return number;
}

LineResult<InputScript::Command> parseFrameTime(const std::vector<std::string_view>& words) {
    if (words.size() != 2) return LineError{"dt takes one number of seconds (dt SECONDS)"};
    // The upper bound of 1 is only a coarse one; the exact limit, kMaxFrameSeconds, is compared
    // below as a float. Both refusals use the same wording.
    const auto value = parseBounded(words[1], "dt", 0.0, 1.0, "0 to 1/3 seconds");
    if (const auto* err = std::get_if<LineError>(&value)) return *err;
    // Compared as the float the engine runs, so the recorder's 1/3 reads back.
    const float seconds = static_cast<float>(std::get<double>(value));
    if (seconds > InputScript::kMaxFrameSeconds)
        return LineError{"dt " + quoted(words[1]) + " is outside 0 to 1/3 seconds"};
    return InputScript::FrameTime{seconds};
}

LineResult<InputScript::Command> parseScreen(const std::vector<std::string_view>& words) {
    if (words.size() != 3) return LineError{"screen takes a width and a height (screen W H)"};
    glm::ivec2 size(0);
    for (int i = 0; i < 2; ++i) {
        // A side is at least 1, so a screen size from a script never has a zero or negative side.
        const auto side = parseWhole(words[static_cast<std::size_t>(i) + 1], "screen side", 1,
                                     InputScript::kMaxScreenSide);
        if (const auto* err = std::get_if<LineError>(&side)) return *err;
        size[i] = std::get<int>(side);
    }
    return InputScript::Screen{size};
}

// parseDevice spells these names out again in its usage and error texts, so a new row has to be
// added there as well.
constexpr std::array<std::pair<std::string_view, ControllerFamily>, 4> kFamilies{{
    {"unknown", ControllerFamily::Unknown},
    {"xbox", ControllerFamily::Xbox},
    {"playstation", ControllerFamily::PlayStation},
    {"nintendo", ControllerFamily::Nintendo},
}};

LineResult<InputScript::Command> parseDevice(const std::vector<std::string_view>& words) {
    constexpr std::string_view usage =
        "device keyboard, device touch or device controller [unknown|xbox|playstation|nintendo]";
    if (words.size() == 2 && words[1] == "keyboard")
        return InputScript::Device{InputDevice::KeyboardMouse, ControllerFamily::Unknown};
    if (words.size() == 2 && words[1] == "touch")
        return InputScript::Device{InputDevice::Touch, ControllerFamily::Unknown};
    if ((words.size() == 2 || words.size() == 3) && words[1] == "controller") {
        // Without a family the controller counts as Unknown.
        if (words.size() == 2)
            return InputScript::Device{InputDevice::Controller, ControllerFamily::Unknown};
        for (const auto& [name, family] : kFamilies)
            if (words[2] == name) return InputScript::Device{InputDevice::Controller, family};
        return LineError{"unknown controller family " + quoted(words[2]) +
                         " (known: unknown, xbox, playstation, nintendo)"};
    }
    // Also reached when `keyboard` or `touch` is followed by further words.
    return LineError{"device takes one of: " + std::string(usage)};
}

LineResult<InputScript::Command> parseKeyChange(const std::vector<std::string_view>& words) {
    if (words.size() < 3 || (words[1] != "down" && words[1] != "up"))
        return LineError{"key takes down or up and a key name (key down KEY, key up KEY)"};
    std::string key = joinWords(words, 2);
    if (std::find(kKeyNames.begin(), kKeyNames.end(), key) == kKeyNames.end())
        return LineError{"unknown key " + quoted(key) + " (known: " + knownKeys() + ")"};
    // A bare key change: unlike a Press, it is not let go on the next frame and does not mark the
    // keyboard as the device in use.
    return InputScript::Key{std::move(key), words[1] == "down"};
}

std::string positionRange() {
    const std::string limit = std::to_string(static_cast<int>(InputScript::kMaxPositionPixels));
    return "-" + limit + ".." + limit + " pixels";
}

LineResult<InputScript::Command> parsePointer(const std::vector<std::string_view>& words) {
    constexpr std::string_view usage = "pointer down|up|move X Y";
    if (words.size() < 2)
        return LineError{"pointer needs down, up or move and a place (" + std::string(usage) + ")"};
    InputScript::PointerAction action = InputScript::PointerAction::Move;
    if (words[1] == "down")
        action = InputScript::PointerAction::Down;
    else if (words[1] == "up")
        action = InputScript::PointerAction::Up;
    else if (words[1] != "move")
        return LineError{"unknown pointer change " + quoted(words[1]) + " (known: down, up, move)"};
    // Counted after the change is recognised, so a misspelt change gets its own message even when
    // numbers are missing as well.
    if (words.size() != 4)
        return LineError{"pointer takes a change and two numbers (" + std::string(usage) + ")"};
    const auto value = parseVector({words[0], words[2], words[3]}, usage,
                                   InputScript::kMaxPositionPixels, positionRange());
    if (const auto* err = std::get_if<LineError>(&value)) return *err;
    return InputScript::Pointer{action, std::get<glm::vec2>(value)};
}

LineResult<InputScript::Command> parseTouch(const std::vector<std::string_view>& words) {
    constexpr std::string_view usage = "touch began|moved|ended FINGER X Y";
    if (words.size() != 5)
        return LineError{"touch takes a phase, a finger and two numbers (" + std::string(usage) +
                         ")"};
    // Only began, moved and ended can be written. Input works out Stationary by itself and ignores
    // it when it is sent.
    TouchPhase phase = TouchPhase::Moved;
    if (words[1] == "began")
        phase = TouchPhase::Began;
    else if (words[1] == "ended")
        phase = TouchPhase::Ended;
    else if (words[1] != "moved")
        return LineError{"unknown touch phase " + quoted(words[1]) +
                         " (known: began, moved, ended)"};
    const auto finger = parseWhole(words[2], "finger", 0, InputScript::kMaxFingerId);
    if (const auto* err = std::get_if<LineError>(&finger)) return *err;
    // Drops the phase and the finger, so the position sits where parseVector looks for it.
    const auto value = parseVector({words[0], words[3], words[4]}, usage,
                                   InputScript::kMaxPositionPixels, positionRange());
    if (const auto* err = std::get_if<LineError>(&value)) return *err;
    return InputScript::Finger{phase, std::get<int>(finger), std::get<glm::vec2>(value)};
}

} // namespace

std::string InputScriptError::describe() const {
    return "line " + std::to_string(line) + ": " + message;
}

namespace {

// A frame's setting in `changes` (in frame order): a second one in the same frame replaces it.
template <class T>
void setAt(std::vector<std::pair<int, T>>& changes, int frame, T value) {
    // Looking at the last entry is enough because frames never go down while parsing; this also
    // keeps the list sorted for settingAt.
    if (!changes.empty() && changes.back().first == frame)
        changes.back().second = value;
    else
        changes.emplace_back(frame, value);
}

// The last setting at or before `frame`.
template <class T>
std::optional<T> settingAt(const std::vector<std::pair<int, T>>& changes, int frame) {
    // Finds the first change after `frame`; the entry before it is the one in force. With changes
    // at frames 0 and 5, frame 4 gets the first and frame 5 the second.
    const auto after =
        std::upper_bound(changes.begin(), changes.end(), frame,
                         [](int value, const std::pair<int, T>& c) { return value < c.first; });
    // Before the first change there is no setting, and the caller has to choose its own.
    if (after == changes.begin()) return std::nullopt;
    return std::prev(after)->second;
}

std::string tooManyFrames() {
    return "script runs too many frames (at most " + std::to_string(InputScript::kMaxFrames) + ")";
}

} // namespace

std::span<const std::string_view> InputScript::keyNames() { return kKeyNames; }

// Works through the text once. `frame` is the frame that commands now go to, and `pending` holds
// them until a `wait` or the end of the text.
InputScript::ParseResult InputScript::parse(std::string_view text) {
    InputScript script;
    std::vector<Command> pending;
    glm::vec2 pendingDrag(0.0f); // the look area adds a frame's drags up
    int frame = 0;
    int lineNumber = 0;
    int lastCommandLine = 0;

    const auto flushPending = [&] {
        // A frame without commands gets no entry, so the entries are sparse but in rising order.
        if (!pending.empty()) script.frames_.push_back(FrameCommands{frame, std::move(pending)});
        // A moved-from vector has no promised contents, so it is cleared before it is used again.
        pending.clear();
        pendingDrag = glm::vec2(0.0f);
    };

    std::size_t pos = 0;
    // The <= gives a last line without a newline its turn. After a final newline, or for an empty
    // text, one blank line is read and skipped.
    while (pos <= text.size()) {
        const std::size_t newline = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, newline - pos);
        pos = newline + 1;
        ++lineNumber;

        const auto fail = [&](std::string message) -> ParseResult {
            return InputScriptError{lineNumber, std::move(message)};
        };
        // Runs before the comment is cut off, so comments have to be valid text too.
        if (std::string problem = textProblem(line); !problem.empty()) return fail(problem);

        // A # starts a comment anywhere in the line, so a tap's object id cannot contain one.
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = splitWords(line);
        if (words.empty()) continue;

        const std::string_view command = words[0];

        // Handled apart from the others because it moves the frame counter and leaves no Command
        // behind.
        if (command == "wait") {
            const auto frames = parseWait(words);
            if (const auto* err = std::get_if<LineError>(&frames)) return fail(err->message);
            const int n = std::get<int>(frames);
            // Subtracting avoids an overflow, since neither `frame` nor `n` exceeds kMaxFrames.
            if (n > kMaxFrames - frame) return fail(tooManyFrames());
            // The gathered commands belong to the frame before the wait, so they are stored before
            // the counter moves. `press e`, `wait 2`, `press m` puts e in frame 0 and m in frame
            // 2.
            flushPending();
            frame += n;
            continue;
        }

        // Starts out as the error, so a word that matches no branch below fails without a branch
        // of its own.
        LineResult<Command> parsed =
            LineError{"unknown command " + quoted(command) +
                      " (press, hold, release, pad, stick, axis, joystick, drag, tap, wait; a "
                      "recording's dt, screen, device, key, pointer, touch)"};
        if (command == "press" || command == "hold" || command == "release") {
            parsed = parseKeyCommand(command, words);
        } else if (command == "pad") {
            parsed = parsePadButton(words, 1, ButtonAction::Press);
        } else if (command == "stick") {
            parsed = parseStick(words);
        } else if (command == "axis") {
            parsed = parseAxis(words);
        } else if (command == "joystick") {
            parsed = parseJoystick(words);
        } else if (command == "drag") {
            parsed = parseDrag(words);
            const auto* dragCommand = std::get_if<Command>(&parsed);
            // A refused drag leaves this null and is reported by the shared check after the
            // branches.
            if (const auto* drag = dragCommand ? std::get_if<Drag>(dragCommand) : nullptr) {
                pendingDrag += drag->delta;
                // The running sum is tested after each drag, so going over the limit fails even if
                // a later drag would bring it back.
                if (std::fabs(pendingDrag.x) > kMaxDragPixels ||
                    std::fabs(pendingDrag.y) > kMaxDragPixels)
                    return fail("the drags of one frame add up to more than " +
                                std::to_string(static_cast<int>(kMaxDragPixels)) + " pixels");
            }
        } else if (command == "dt") {
            parsed = parseFrameTime(words);
            // The time goes into its own list for frameTimeAt. The command is still added to
            // `pending`, which makes a frame of a closing `dt` line even though playback does
            // nothing with it.
            if (const auto* c = std::get_if<Command>(&parsed))
                setAt(script.frameTimes_, frame, std::get<FrameTime>(*c).seconds);
        } else if (command == "screen") {
            parsed = parseScreen(words);
            if (const auto* c = std::get_if<Command>(&parsed))
                setAt(script.screens_, frame, std::get<Screen>(*c).size);
        } else if (command == "device") {
            parsed = parseDevice(words);
        } else if (command == "key") {
            parsed = parseKeyChange(words);
        } else if (command == "pointer") {
            parsed = parsePointer(words);
        } else if (command == "touch") {
            parsed = parseTouch(words);
        } else if (command == "tap") {
            // Only presence and length are checked; whether such an object exists is not known
            // here.
            if (words.size() < 2) return fail("tap needs an object id");
            std::string id = joinWords(words, 1);
            if (id.size() > kMaxObjectIdBytes) {
                return fail("object id " + quoted(id) + " is longer than " +
                            std::to_string(kMaxObjectIdBytes) + " bytes");
            }
            parsed = Tap{std::move(id)};
        }
        // The one place where a refusal from any command's parser gets its line number.
        if (auto* err = std::get_if<LineError>(&parsed)) return fail(std::move(err->message));
        pending.push_back(std::move(std::get<Command>(parsed)));
        lastCommandLine = lineNumber;
    }

    // Commands after the last wait still need a frame to run in, so one is added for them.
    if (!pending.empty()) {
        // The waits alone may reach kMaxFrames exactly, which leaves no room for that extra frame.
        // The error names the last command's line, not a blank or comment line after it.
        if (frame == kMaxFrames) return InputScriptError{lastCommandLine, tooManyFrames()};
        flushPending();
        frame += 1;
    }
    // `press e` alone gives 1 frame; followed by `wait 5` it gives 5, frame 0 with the press and
    // four without commands.
    script.frameCount_ = frame;
    return script;
}

std::optional<float> InputScript::frameTimeAt(int frame) const {
    return settingAt(frameTimes_, frame);
}

std::optional<glm::ivec2> InputScript::screenAt(int frame) const {
    return settingAt(screens_, frame);
}

const std::vector<InputScript::Command>* InputScript::commandsAt(int frame) const {
    // A binary search, which works because parse stores frames in rising order. A frame without
    // commands, or -1, gives null; otherwise the pointer is into this script.
    const auto it =
        std::lower_bound(frames_.begin(), frames_.end(), frame,
                         [](const FrameCommands& f, int value) { return f.frame < value; });
    return it != frames_.end() && it->frame == frame ? &it->commands : nullptr;
}

// Finds what to let go by reading that frame's commands again, not from a list of pressed keys. If
// playback skips the frame after a press, its key stays down.
void InputScript::releasePresses(int frame, Input& input) const {
    const auto* commands = commandsAt(frame);
    if (commands == nullptr) return;
    for (const Command& command : *commands) {
        if (const auto* press = std::get_if<Press>(&command)) input.keyEvent(press->key, false);
        // Only the Press action is let go here; a held button waits for its own release line.
        if (const auto* pad = std::get_if<PadButton>(&command);
            pad && pad->action == ButtonAction::Press) {
            if (const std::string_view key = controllerKeyFor(pad->button); !key.empty())
                input.keyEvent(key, false);
        }
    }
}

// Passes one command on to Input, except that taps go to `tapsOut` for the caller and the right
// stick's tilt stays in this object.
void InputScript::apply(const Command& command, Input& input, std::vector<std::string>& tapsOut) {
    std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            // Press and Hold start alike; they differ only in that releasePresses lets go of a
            // Press on the next frame.
            if constexpr (std::is_same_v<T, Press> || std::is_same_v<T, Hold>) {
                input.deviceUsed(InputDevice::KeyboardMouse);
                input.keyEvent(c.key, true);
            } else if constexpr (std::is_same_v<T, Release>) {
                // Letting go of a key does not change which device counts as last used.
                input.keyEvent(c.key, false);
            } else if constexpr (std::is_same_v<T, PadButton>) {
                // Like a real pad, a button the game has no key for is still the pad in use.
                if (c.action != ButtonAction::Release) input.deviceUsed(InputDevice::Controller);
                const std::string_view key = controllerKeyFor(c.button);
                if (!key.empty()) input.keyEvent(key, c.action != ButtonAction::Release);
            } else if constexpr (std::is_same_v<T, Stick>) {
                const glm::vec2 tilt = c.tilt.value_or(glm::vec2(0.0f));
                // Marks the controller as used only when stickValue leaves something of the tilt,
                // so `off` does not.
                if (stickValue(tilt) != glm::vec2(0.0f)) input.deviceUsed(InputDevice::Controller);
                // Held as Input holds keys, so a later script's `stick left off` lets go of it.
                if (c.side == StickSide::Left)
                    holdLeftStick(input, stickValue(tilt));
                else
                    rightTilt_ = tilt;
            } else if constexpr (std::is_same_v<T, Axis>) {
                input.setAxisOverride(c.name, c.target);
            } else if constexpr (std::is_same_v<T, Joystick>) {
                input.setScriptedJoystick(c.value);
            } else if constexpr (std::is_same_v<T, Drag>) {
                input.addScriptedDrag(c.delta);
            } else if constexpr (std::is_same_v<T, Tap>) {
                tapsOut.push_back(c.objectId);
            } else if constexpr (std::is_same_v<T, Device>) {
                input.deviceUsed(c.device, c.family);
            } else if constexpr (std::is_same_v<T, Key>) {
                // No deviceUsed call here, as a `device` line states the device itself.
                input.keyEvent(c.key, c.down);
            } else if constexpr (std::is_same_v<T, Pointer>) {
                if (c.action == PointerAction::Move)
                    input.pointerMove(c.position);
                else
                    input.pointerEvent(c.position, c.action == PointerAction::Down);
            } else if constexpr (std::is_same_v<T, Finger>) {
                input.touchEvent(c.id, c.position, c.phase);
            } else if constexpr (std::is_same_v<T, StickValue>) {
                // As the recording saw it: already past the dead zone and within length 1.
                input.setControllerStick(c.value);
            }
            // FrameTime and Screen are the runner's (frameTimeAt, screenAt).
        },
        command);
}

// Key, pointer and touch changes are only queued in Input, so they show after its next beginFrame.
void InputScript::applyFrame(int frame,
                             Input& input,
                             float seconds,
                             std::vector<std::string>& tapsOut) {
    // Last frame's presses let go first, so a press on the very next frame is a fresh press.
    releasePresses(frame - 1, input);
    // `press e` on frames 3 and 4 queues a release and then a press on frame 4, so Input reports
    // the key as both up and down in that frame.
    if (const auto* current = commandsAt(frame))
        for (const Command& command : *current) apply(command, input, tapsOut);
    // Runs even on a frame without commands, because a tilt lasts until a later `stick right` line
    // changes it.
    turnByRightStick(input, stickValue(rightTilt_), seconds);
}

} // namespace hf
