/*
 * Checks the text language of input scripts from parsing to what a game reads from Input. A script
 * is parsed into either an InputScript or an error with a line and a message, and expectScript and
 * errorOf unwrap the two outcomes. Accepted scripts are played frame by frame: applyFrame hands a
 * frame's commands to the input and collects its taps, then beginFrame starts the frame that the
 * getters report on. Tables cover frame counts and refused texts; the other tests cover timing,
 * numbers, devices, key names and length limits.
 */
#include "platform/input/input_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace hf {
namespace {

// One frame at 60 per second. The expected Vertical values depend on it: the axis moves by 0.05 a
// frame.
constexpr float kDt = 1.0f / 60.0f;

// Reports a parse error as a test failure and returns a default script, so the caller goes on
// without touching a missing value. The failure is not fatal; later checks in the same test may
// fail as well.
InputScript expectScript(const InputScript::ParseResult& result) {
    if (const auto* err = std::get_if<InputScriptError>(&result)) {
        ADD_FAILURE() << err->describe();
        return InputScript{};
    }
    return std::get<InputScript>(result);
}

// What one frame of a run looks like to the game.
struct Observed {
    bool eDown;
    bool eHeld;
    bool eUp;
    bool shiftHeld;
    // Taps come from applyFrame's list and not from the input.
    std::vector<std::string> taps;
    glm::vec2 drag;
    // Empty means that no script holds the joystick, which differs from a joystick held at (0, 0).
    std::optional<glm::vec2> joystick;
    float vertical;
};

// Plays the whole script on a fresh input and records what a game would see in each frame. The
// script is taken by value, so a caller's const script can be played on a copy.
std::vector<Observed> run(InputScript script) {
    Input input;
    std::vector<Observed> frames;
    for (int frame = 0; frame < script.frameCount(); ++frame) {
        // A new list for each frame, so that a tap is recorded only in the frame that asked for
        // it.
        std::vector<std::string> taps;
        // The commands go in before beginFrame, so that they count for the frame that is read
        // right after it.
        script.applyFrame(frame, input, kDt, taps);
        input.beginFrame(kDt);
        frames.push_back({input.getKeyDown("e"), input.getKey("e"), input.getKeyUp("e"),
                          input.getKey("left shift"), taps, input.scriptedDrag(),
                          input.scriptedJoystick(), input.getAxis("Vertical")});
    }
    return frames;
}

TEST(InputScriptTimeline, CommandsApplyToTheFrameAfterThem) {
    const InputScript script = expectScript(InputScript::parse(R"(# start screen
press e
tap StartButton
wait 2

hold   left   shift   # run
joystick 0 1
drag 5 -2
axis Vertical 1
wait 1
press e
wait 1
release left shift
joystick off
axis Vertical off
press e   # trailing commands get one more frame
)"));
    // The first wait covers frames 0 and 1, the next two cover frames 2 and 3, and the commands
    // after the last wait add frame 4.
    ASSERT_EQ(script.frameCount(), 5);

    const glm::vec2 zero(0.0f);
    const glm::vec2 up(0.0f, 1.0f);
    // The first press is held for frame 0 and lets go in frame 1. The drag counts for frame 2
    // only, while the joystick and the shift key stay until frame 4 releases them. Vertical climbs
    // to 0.05 and 0.1 while the axis is held, then falls back by the same step to 0.05.
    const std::vector<Observed> expected = {
        {true, true, false, false, {"StartButton"}, zero, std::nullopt, 0.0f},
        {false, false, true, false, {}, zero, std::nullopt, 0.0f},
        {false, false, false, true, {}, {5.0f, -2.0f}, up, 0.05f},
        {true, true, false, true, {}, zero, up, 0.1f},
        // The press of frame 3 lets go before the new press, so frame 4 is a fresh press.
        {true, true, true, false, {}, zero, std::nullopt, 0.05f},
    };
    const std::vector<Observed> observed = run(script);
    // Both lists are indexed together below, so a difference in length has to end the test here.
    ASSERT_EQ(observed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(observed[i].eDown, expected[i].eDown) << "frame " << i;
        EXPECT_EQ(observed[i].eHeld, expected[i].eHeld) << "frame " << i;
        EXPECT_EQ(observed[i].eUp, expected[i].eUp) << "frame " << i;
        EXPECT_EQ(observed[i].shiftHeld, expected[i].shiftHeld) << "frame " << i;
        EXPECT_EQ(observed[i].taps, expected[i].taps) << "frame " << i;
        EXPECT_EQ(observed[i].drag, expected[i].drag) << "frame " << i;
        EXPECT_EQ(observed[i].joystick, expected[i].joystick) << "frame " << i;
        EXPECT_NEAR(observed[i].vertical, expected[i].vertical, 1e-5f) << "frame " << i;
    }
}

TEST(InputScriptTimeline, JoystickZeroIsHeldNotCleared) {
    const InputScript script = expectScript(InputScript::parse("joystick 0 0\nwait 3\n"));
    const std::vector<Observed> observed = run(script);
    // The size is asserted because back() needs at least one frame.
    ASSERT_EQ(observed.size(), 3u);
    EXPECT_EQ(observed.back().joystick, glm::vec2(0.0f));
}

struct FrameCountCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters and
    // digits.
    const char* name;
    const char* text;
    int frames;
};

class InputScriptFrameCount : public ::testing::TestWithParam<FrameCountCase> {};

TEST_P(InputScriptFrameCount, CountsWaitsAndTrailingFrame) {
    const InputScript script = expectScript(InputScript::parse(GetParam().text));
    EXPECT_EQ(script.frameCount(), GetParam().frames);
}

// Waits add up, and commands after the last wait add one frame, while comments and blank lines add
// none. So "wait 1" and then "press e" is 2 frames, but a comment after "wait 2" leaves 2. In the
// row of bounds the last two drags add up to exactly 100000, which is still accepted. The longest
// script counts its trailing frame too: 9999999 + 1 reaches the cap of 10000000.
const FrameCountCase kFrameCountCases[] = {
    {"Empty", "", 0},
    {"OnlyComments", "# nothing\n\n   # here\n", 0},
    {"OneWait", "wait 3", 3},
    {"WaitsAdd", "wait 3\nwait 4\n", 7},
    {"CommandsWithoutWait", "press e\nhold w", 1},
    {"TrailingComment", "press e\nwait 2\n# done\n", 2},
    {"TrailingCommand", "wait 1\npress e\n", 2},
    {"CrLfLines", "press e\r\nwait 2\r\n", 2},
    {"ValuesAtTheirBounds",
     "axis Vertical -1\naxis Horizontal 1\njoystick -1 1\ndrag -100000 100000\ndrag 0 -100000\n"
     "wait 1\ndrag 50000 0\ndrag 50000 0\n",
     2},
    {"ControllerCommands",
     "pad south\nhold pad dpad_up\nstick left 0 1\nstick right -1 -1\nwait 1\n"
     "release pad dpad_up\nstick left off\nstick right off\n",
     2},
    {"Utf8ObjectId", "tap \xd0\xbf\xd1\x83\xd1\x81\xd0\xba # a Cyrillic id\nwait 1", 1},
    {"LongestWait", "wait 10000000", 10000000},
    {"LongestScriptWithTrailingFrame", "wait 9999999\npress e", 10000000},
};

INSTANTIATE_TEST_SUITE_P(Cases,
                         InputScriptFrameCount,
                         ::testing::ValuesIn(kFrameCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MalformedCase {
    const char* name;
    // A view made from a plain literal ends at the first NUL, so the rows that hold one also give
    // the length.
    std::string_view text; // may hold NUL bytes
    int line;
    const char* messagePart; // the message should point at what is wrong
};

class InputScriptMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(InputScriptMalformed, IsRefusedWithItsLine) {
    const MalformedCase& c = GetParam();
    // The result needs a name of its own, because the error pointer taken from it points into it.
    const auto result = InputScript::parse(c.text);
    const auto* err = std::get_if<InputScriptError>(&result);
    // An accepted text leaves the pointer null, so the test has to stop before it reads the line
    // and the message.
    ASSERT_NE(err, nullptr) << "accepted: " << c.text;
    EXPECT_EQ(err->line, c.line) << err->message;
    // Looks for a part of the message only, so the rest of the wording may change without touching
    // the table.
    EXPECT_NE(err->message.find(c.messagePart), std::string::npos) << err->message;
}

const MalformedCase kMalformedCases[] = {
    {"UnknownCommand", "jump", 1, "jump"},
    {"CommandsAreLowerCase", "# c\n  press e # ok\nPress e", 3, "Press"},
    {"PressWithoutKey", "wait 1\n\npress   # nothing\n", 3, "key"},
    {"HoldWithoutKey", "hold", 1, "key"},
    {"ReleaseWithoutKey", "release\t", 1, "key"},
    {"TapWithoutId", "tap", 1, "object id"},
    {"AxisMissingValue", "axis Vertical", 1, "axis"},
    {"AxisExtraArgument", "axis Vertical 1 2", 1, "axis"},
    {"AxisNotANumber", "axis Vertical abc", 1, "abc"},
    {"AxisTrailingGarbage", "axis Vertical 0.5x", 1, "0.5x"},
    {"AxisNotFinite", "axis Vertical nan", 1, "nan"},
    {"AxisOutOfRange", "axis Horizontal 1.5", 1, "1.5"},
    {"AxisUnknownName", "axis Forward 1", 1, "Forward"},
    {"JoystickMissingY", "joystick 1", 1, "two numbers"},
    {"JoystickExtra", "joystick 1 2 3", 1, "two numbers"},
    {"JoystickNotANumber", "joystick x 0", 1, "'x'"},
    {"JoystickInfinite", "joystick 0 inf", 1, "inf"},
    {"DragMissing", "wait 2\ndrag 1", 2, "two numbers"},
    {"DragOverflow", "drag 1e60 0", 1, "1e60"},
    {"WaitZero", "wait 0", 1, "at least 1"},
    {"WaitNegative", "wait -2", 1, "at least 1"},
    {"WaitFraction", "wait 1.5", 1, "1.5"},
    {"WaitMissing", "wait", 1, "wait"},
    {"WaitExtra", "wait 2 3", 1, "wait"},
    {"WaitTooLarge", "wait 99999999999", 1, "too large"},
    {"FramesOverflow", "wait 6000000\nwait 6000000", 2, "too many frames"},
    {"TrailingFrameOverflow", "wait 10000000\n\npress e\n", 3, "too many frames"},
    {"WaitAboveTheCap", "wait 10000001", 1, "too large"},
    {"CrLfLineNumber", "press e\r\nwait x\r\n", 2, "'x'"},
    {"UnknownKey", "wait 1\npress nosuchkey", 2, "unknown key 'nosuchkey'"},
    {"UnknownKeyHeld", "hold right shift", 1, "unknown key 'right shift'"},
    {"KeysAreLowerCase", "press E", 1, "unknown key 'E'"},
    {"KeyWithNul", std::string_view("press e\0", 8), 1, "NUL byte at column 8"},
    {"NulInAComment", std::string_view("wait 1\n# a\0b", 13), 2, "NUL byte"},
    {"KeyNotUtf8", "press \xff", 1, "not valid UTF-8 at column 7"},
    {"OverlongUtf8", "tap a\xc0\xaf", 1, "not valid UTF-8 at column 6"},
    {"Utf8Surrogate", "tap \xed\xa0\x80", 1, "not valid UTF-8"},
    {"TruncatedUtf8", "wait 1\ntap \xd0", 2, "not valid UTF-8"},
    {"ControlCharacter", "press e\x1b", 1, "control character at column 8"},
    {"AxisBelowRange", "axis Vertical -2", 1, "'-2' is outside [-1, 1]"},
    {"AxisOverflow", "axis Vertical 1e400", 1, "out of range"},
    {"JoystickAboveRange", "joystick 1.5 0", 1, "'1.5' is outside [-1, 1]"},
    {"JoystickBelowRange", "joystick 0 -2", 1, "'-2' is outside [-1, 1]"},
    {"JoystickNan", "joystick nan 0", 1, "nan"},
    {"DragHuge", "drag 2e38 0", 1, "'2e38' is outside"},
    {"DragJustPastTheBound", "drag 0 -100000.5", 1, "'-100000.5' is outside"},
    {"DragsOfOneFrameAddUp", "drag 60000 0\ndrag 60000 0", 2, "add up to more than 100000"},
    {"DragInfinite", "drag -inf 0", 1, "not finite"},
    {"DragOverflowsDouble", "drag 1e400 0", 1, "'1e400' is out of range"},
    {"PadWithoutButton", "pad", 1, "pad needs a button name (known: south, east, west, north"},
    {"HoldPadWithoutButton", "wait 1\nhold pad  # which?", 2, "hold pad needs a button name"},
    {"ReleasePadWithoutButton", "release pad", 1, "release pad needs a button name"},
    {"PadUnknownButton", "pad a", 1, "unknown controller button 'a'"},
    {"PadButtonsAreLowerCase", "pad South", 1, "unknown controller button 'South'"},
    {"PadExtraWord", "hold pad south east", 1, "unknown controller button 'south east'"},
    {"PadIsNoKeyOfPress", "press pad south", 1, "unknown key 'pad south'"},
    {"StickWithoutSide", "stick", 1, "stick needs a side"},
    {"StickUnknownSide", "stick middle 0 0", 1,
     "unknown stick 'middle' (known: left, right, value)"},
    {"StickWithoutTilt", "stick left", 1, "two numbers"},
    {"StickMissingY", "stick right 1", 1, "two numbers"},
    {"StickExtra", "stick right 1 0 0", 1, "two numbers"},
    {"StickOffWithMore", "stick left off 1", 1, "'off' is not a number"},
    {"StickNotANumber", "stick left 0 up", 1, "'up' is not a number"},
    {"StickAboveRange", "stick right 1.01 0", 1, "'1.01' is outside [-1, 1]"},
    {"StickNan", "stick left nan 0", 1, "nan"},
    {"StickInfinite", "stick right 0 -inf", 1, "-inf"},
    // What a recording writes.
    {"DtMissing", "dt", 1, "dt takes one number"},
    {"DtNegative", "dt -0.01", 1, "'-0.01' is outside 0 to 1/3 seconds"},
    {"DtPastTheCap", "dt 0.34", 1, "'0.34' is outside 0 to 1/3 seconds"},
    {"DtNan", "dt nan", 1, "nan"},
    {"ScreenMissingHeight", "screen 320", 1, "screen takes a width and a height"},
    {"ScreenZero", "screen 0 200", 1, "'0' is outside 1 to 16384"},
    {"ScreenTooLarge", "screen 320 16385", 1, "'16385' is outside 1 to 16384"},
    {"ScreenFraction", "screen 320.5 200", 1, "'320.5' is not a whole number"},
    {"DeviceUnknown", "device mouse", 1, "device takes one of: device keyboard"},
    {"DeviceUnknownFamily", "device controller sega", 1, "unknown controller family 'sega'"},
    {"KeyWithoutChange", "key e", 1, "key takes down or up and a key name"},
    {"KeyUnknown", "key down f5", 1, "unknown key 'f5'"},
    {"PointerUnknownChange", "pointer click 1 2", 1, "unknown pointer change 'click'"},
    {"PointerMissingY", "pointer down 1", 1, "pointer takes a change and two numbers"},
    {"PointerFarAway", "pointer move 100001 0", 1, "'100001' is outside -100000..100000 pixels"},
    {"TouchUnknownPhase", "touch held 0 1 2", 1, "unknown touch phase 'held'"},
    {"TouchFingerTooHigh", "touch began 256 1 2", 1, "finger '256' is outside 0 to 255"},
    {"TouchFingerNegative", "touch began -1 1 2", 1, "finger '-1' is outside 0 to 255"},
    {"TouchMissingPlace", "touch ended 0 1", 1, "touch takes a phase, a finger and two numbers"},
    {"StickValueAboveRange", "stick value 0 1.5", 1, "'1.5' is outside [-1, 1]"},
    {"StickValueMissingY", "stick value 0", 1, "stick value takes two numbers"},
};

INSTANTIATE_TEST_SUITE_P(Cases,
                         InputScriptMalformed,
                         ::testing::ValuesIn(kMalformedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A recording's frame time and screen hold from their frame on, the last in a frame counting, and
// a trailing one has a frame of its own, as any command does.
TEST(InputScriptTimeline, FrameTimesAndScreensHoldFromTheirFrameOn) {
    // The first wait covers frames 0 and 1, before any time or screen is set. The settings before
    // "wait 3" hold for frames 2 to 4, where 0.25 replaces the 0.05 given for the same frame. The
    // last two lines get frame 5, which makes 6 frames.
    const InputScript script = expectScript(InputScript::parse(
        "wait 2\ndt 0.05\nscreen 320 200\ndt 0.25\nwait 3\ndt 0\nscreen 1 16384\n"));
    EXPECT_EQ(script.frameCount(), 6);
    EXPECT_EQ(script.frameTimeAt(1), std::nullopt);
    EXPECT_EQ(script.screenAt(1), std::nullopt);
    for (int frame : {2, 4}) {
        EXPECT_EQ(script.frameTimeAt(frame), 0.25f);
        EXPECT_EQ(script.screenAt(frame), glm::ivec2(320, 200));
    }
    EXPECT_EQ(script.frameTimeAt(5), 0.0f);
    EXPECT_EQ(script.frameTimeAt(99), 0.0f) << "past the end the last holds";
    EXPECT_EQ(script.screenAt(5), glm::ivec2(1, 16384));
    // The engine's cap reads back whichever way it is written.
    for (const char* cap : {"dt 0.33333334", "dt 0.3333333432674408", "dt 0.3333333333333333"})
        EXPECT_EQ(expectScript(InputScript::parse(cap)).frameTimeAt(0), 1.0f / 3.0f) << cap;
}

// Gives the error's text, or "(accepted)" when the text parses, so a test can compare or search
// one string for both outcomes. The message is returned as a copy, since the result it belongs to
// ends with this function.
std::string errorOf(std::string_view text) {
    const auto result = InputScript::parse(text);
    const auto* err = std::get_if<InputScriptError>(&result);
    return err ? err->message : "(accepted)";
}

// A number too close to zero for a float, or even for a double, is inside [-1, 1]: it reads as
// the nearest float (a denormal or zero), never as out of range.
TEST(InputScriptNumbers, TinyValuesReadAsTheirNearestFloat) {
    struct Case {
        std::string word;
        float value;
    };
    // The rows fall below different limits. 1e-40 is too small for a normal float but still fits a
    // denormal, and 1.4e-45 is about the smallest of those. 1e-320 fits a double's denormals but
    // rounds to zero as a float, and 1e-400 is too small for a double as well. The last rows reach
    // zero by a very long exponent, by 400 zeros after the point, and by many zeros together with
    // an exponent.
    const Case cases[] = {
        {"1e-50", 0.0f},
        {"-1e-50", -0.0f},
        {"1e-40", 1e-40f},
        {"-1.4e-45", -1.4e-45f},
        {"1e-320", 0.0f},
        {"1e-400", 0.0f},
        {"+1E-99999999999999999999", 0.0f},
        {"0." + std::string(400, '0') + "1", 0.0f},
        {"0.0000000000000000000000000000000000000000000000000001e-300", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const InputScript joystick =
            expectScript(InputScript::parse("joystick " + c.word + " " + c.word + "\nwait 1"));
        const std::vector<Observed> observed = run(joystick);
        ASSERT_EQ(observed.size(), 1u);
        // The joystick is dereferenced below, so an empty one has to end the test.
        ASSERT_TRUE(observed[0].joystick);
        // 0.0f and -0.0f compare equal, so this check alone would miss a lost minus sign; the next
        // line compares the sign bits.
        EXPECT_EQ(observed[0].joystick->x, c.value);
        EXPECT_EQ(std::signbit(observed[0].joystick->y), std::signbit(c.value));
        for (const char* command : {"axis Vertical ", "axis Horizontal ", "drag 0 "})
            EXPECT_EQ(errorOf(command + c.word), "(accepted)") << command;
    }
    // Past a double at the other end is still refused, whatever the exponent's length.
    const std::string huge[] = {"1e400", "-1e400", "1e99999999999999999999",
                                "1" + std::string(400, '0')};
    // The last word has no exponent at all: it is a 1 followed by 400 zeros, so its size comes
    // from its digits alone.
    for (const std::string& word : huge)
        EXPECT_NE(errorOf("axis Vertical " + word).find("out of range"), std::string::npos) << word;
}

TEST(InputScriptKeys, UnknownKeyListsEveryKnownName) {
    const std::string message = errorOf("press nosuchkey");
    // One message has to hold all the names. The failure text gives the missing one.
    for (std::string_view name : InputScript::keyNames())
        EXPECT_NE(message.find(std::string(name)), std::string::npos) << name << ": " << message;
}

TEST(InputScriptKeys, EveryKnownKeyCanBePressedHeldAndReleased) {
    for (std::string_view name : InputScript::keyNames()) {
        const std::string key(name);
        // All three key commands have to parse for the name. Only the hold is played, as frame 0;
        // the release and the new press belong to the trailing frame.
        InputScript script = expectScript(
            InputScript::parse("hold " + key + "\nwait 1\nrelease " + key + "\npress " + key));
        // A new input for each key, so that keys held by earlier rounds cannot affect this one.
        Input input;
        std::vector<std::string> taps;
        script.applyFrame(0, input, kDt, taps);
        input.beginFrame(kDt);
        EXPECT_TRUE(input.getKeyDown(key)) << key;
    }
}

// A script's keys are the keyboard's, its pad and pushed sticks a controller's.
TEST(InputScriptDevices, EachCommandIsTheDeviceItPlays) {
    // One script line and the device that the input should report after playing it.
    struct Step {
        const char* line;
        InputDevice device;
    };
    // The order matters, since a line that doesn't change the device has to leave the one before
    // it. Releasing a button or a key, dragging, and letting a stick go change nothing. A push of
    // (0.15, 0.1) is about 0.18 long and doesn't count either, while (0, -0.5) switches to the
    // controller.
    const Step steps[] = {
        {"pad west", InputDevice::Controller}, // a button without a game key is still the pad
        {"press e", InputDevice::KeyboardMouse},
        {"hold pad start", InputDevice::Controller},
        {"hold w", InputDevice::KeyboardMouse},
        {"release pad start", InputDevice::KeyboardMouse},
        {"stick right 0.15 0.1", InputDevice::KeyboardMouse}, // inside the dead zone
        {"stick left 0 -0.5", InputDevice::Controller},
        {"release w", InputDevice::Controller},
        {"drag 5 5", InputDevice::Controller},
        {"hold e", InputDevice::KeyboardMouse},
        {"stick right -1 0", InputDevice::Controller},
        {"stick left off", InputDevice::Controller},
    };
    std::string text;
    // The wait after each line gives it a frame of its own, so a step's index is also its frame
    // number.
    for (const Step& step : steps) text += std::string(step.line) + "\nwait 1\n";
    InputScript script = expectScript(InputScript::parse(text));
    // One input for all steps, because the last device has to carry over from frame to frame.
    Input input;
    std::vector<std::string> taps;
    for (int frame = 0; frame < static_cast<int>(std::size(steps)); ++frame) {
        script.applyFrame(frame, input, kDt, taps);
        input.beginFrame(kDt);
        EXPECT_EQ(input.lastDevice(), steps[frame].device) << steps[frame].line;
        // The label for the south button stays the same while the keyboard is the last device.
        EXPECT_EQ(input.controllerSouthLabel(), "A") << steps[frame].line;
    }
}

// A script is one player's hands: its pad presses the keys its keyboard does, and a stick it
// holds stays held into the next script until that lets go, as a held key does.
TEST(InputScriptDevices, PadButtonsAndTheLeftStickHoldAcrossScripts) {
    // Both scripts play on this one input; what the first leaves held lives here and not in the
    // script.
    Input input;
    std::vector<std::string> taps;
    InputScript first =
        expectScript(InputScript::parse("hold pad leftstick\nstick left 1 0\nwait 1\n"));
    first.applyFrame(0, input, kDt, taps);
    input.beginFrame(kDt);
    // The pad's leftstick button acts as the left shift key, which is what lets the second script
    // release it by the key's name.
    ASSERT_TRUE(input.getKeyDown("left shift"));
    ASSERT_TRUE(input.scriptedJoystick().has_value());
    EXPECT_NEAR(input.scriptedJoystick()->x, 1.0f, 1e-6f);

    InputScript second =
        expectScript(InputScript::parse("wait 1\nstick left off\nrelease left shift\n"));
    // Frame 0 of the second script has no commands before its wait, so it shows what the first one
    // left held.
    second.applyFrame(0, input, kDt, taps);
    input.beginFrame(kDt);
    EXPECT_TRUE(input.getKey("left shift"));
    EXPECT_TRUE(input.scriptedJoystick().has_value());
    // Frame 1 is the trailing frame, which holds both the stick's off and the key's release.
    second.applyFrame(1, input, kDt, taps);
    input.beginFrame(kDt);
    EXPECT_TRUE(input.getKeyUp("left shift")) << "the keyboard lets go of what the pad held";
    EXPECT_FALSE(input.scriptedJoystick().has_value());
}

// The README's input-file section names the keys a script may use; it must name exactly these.
TEST(InputScriptKeys, ReadmeListsTheSameKeys) {
    // The macro is the path of the assets folder, and the README is looked for one level above it.
    std::ifstream in(std::string(HF_ASSETS_DIR) + "/../README.md");
    ASSERT_TRUE(in) << "README.md not found";
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    // The README has to hold this phrase word for word, or the test stops at the assertion below.
    const std::string intro = "Key names are the game's:";
    const std::size_t start = readme.find(intro);
    ASSERT_NE(start, std::string::npos) << "README has no \"" << intro << "\"";
    // The list ends at the first full stop after the phrase, so names placed after an earlier full
    // stop would not be read.
    const std::size_t end = readme.find('.', start);
    std::vector<std::string> listed;
    // Goes from one opening backtick to the next: the inner find gets the closing backtick and the
    // outer one starts just past it. When no backtick is left, find gives npos, the largest value,
    // which is not below the position of the full stop and so ends the loop.
    for (std::size_t open = readme.find('`', start); open < end;
         open = readme.find('`', readme.find('`', open + 1) + 1)) {
        const std::size_t close = readme.find('`', open + 1);
        // Takes the text between the two backticks. With open at 10 and close at 16 that is 5
        // characters from position 11.
        listed.push_back(readme.substr(open + 1, close - open - 1));
    }
    std::vector<std::string> known(InputScript::keyNames().begin(), InputScript::keyNames().end());
    // Both lists are sorted because the order in the README is free. A name listed twice still
    // fails, since duplicates are kept.
    std::sort(listed.begin(), listed.end());
    std::sort(known.begin(), known.end());
    EXPECT_EQ(listed, known);
}

TEST(InputScriptLimits, LongLinesAreRefusedAndLongEchoesCut) {
    struct Case {
        const char* name;
        std::string text;
        std::string messagePart;
    };
    const std::string word80(80, 'x');
    // The length cap is tested from both sides: a line of 4096 spaces is read, so the error comes
    // from the "jump" after it, and 4097 are refused. Echoes are cut after 80 characters and end
    // in an ellipsis, while a word of exactly 80 is followed directly by its closing quote. Of the
    // 100 Cyrillic letters 80 stay, which is 160 bytes, so the cut counts characters and not
    // bytes.
    const Case cases[] = {
        {"TwentyMegabyteLine", "press " + std::string(20u << 20, 'k'), "more than 4096"},
        {"LongestLineReadsOn", std::string(4096, ' ') + "\njump", "'jump'"},
        {"LineOneBytePastTheCap", "wait 1\n" + std::string(4097, ' '), "4097 bytes long"},
        {"LongCommandIsCut", std::string(4000, 'j'), "'" + std::string(80, 'j') + "\u2026'"},
        {"LongKeyIsCut", "press " + std::string(200, 'k'), "'" + std::string(80, 'k') + "\u2026'"},
        {"EightyCharactersAreNotCut", "press " + word80, "'" + word80 + "' "},
        // Cut by characters, never in the middle of one: 100 Cyrillic letters of two bytes each.
        {"CutKeepsWholeCharacters",
         [] {
             std::string key;
             for (int i = 0; i < 100; ++i) key += "\xd0\xb6";
             return "press " + key;
         }(),
         "\xd0\xb6\u2026'"},
        {"ObjectIdPastTheCap", "tap " + std::string(257, 'i'), "longer than 256 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = errorOf(c.text);
        // A failure prints only the start of the message, because an uncut echo could be megabytes
        // long.
        EXPECT_NE(message.find(c.messagePart), std::string::npos) << message.substr(0, 300);
        // An echo of at most 80 characters plus the reason (and the list of known keys).
        EXPECT_LT(message.size(), 400u) << "the message echoes too much";
    }
    // The longest object id that is accepted; the row with 257 bytes above is one past it.
    EXPECT_EQ(errorOf("tap " + std::string(256, 'i')), "(accepted)");
}

} // namespace
} // namespace hf
