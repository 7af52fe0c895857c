#include "platform/input/input_script.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hf {
namespace {

constexpr float kDt = 1.0f / 60.0f;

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
    std::vector<std::string> taps;
    glm::vec2 drag;
    std::optional<glm::vec2> joystick;
    float vertical;
};

std::vector<Observed> run(const InputScript& script) {
    Input input;
    std::vector<Observed> frames;
    for (int frame = 0; frame < script.frameCount(); ++frame) {
        std::vector<std::string> taps;
        script.applyFrame(frame, input, taps);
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
    ASSERT_EQ(script.frameCount(), 5);

    const glm::vec2 zero(0.0f);
    const glm::vec2 up(0.0f, 1.0f);
    const std::vector<Observed> expected = {
        {true, true, false, false, {"StartButton"}, zero, std::nullopt, 0.0f},
        {false, false, true, false, {}, zero, std::nullopt, 0.0f},
        {false, false, false, true, {}, {5.0f, -2.0f}, up, 0.05f},
        {true, true, false, true, {}, zero, up, 0.1f},
        // The press of frame 3 lets go before the new press, so frame 4 is a fresh press.
        {true, true, true, false, {}, zero, std::nullopt, 0.05f},
    };
    const std::vector<Observed> observed = run(script);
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
    ASSERT_EQ(observed.size(), 3u);
    EXPECT_EQ(observed.back().joystick, glm::vec2(0.0f));
}

struct FrameCountCase {
    const char* name;
    const char* text;
    int frames;
};

class InputScriptFrameCount : public ::testing::TestWithParam<FrameCountCase> {};

TEST_P(InputScriptFrameCount, CountsWaitsAndTrailingFrame) {
    const InputScript script = expectScript(InputScript::parse(GetParam().text));
    EXPECT_EQ(script.frameCount(), GetParam().frames);
}

const FrameCountCase kFrameCountCases[] = {
    {"Empty", "", 0},
    {"OnlyComments", "# nothing\n\n   # here\n", 0},
    {"OneWait", "wait 3", 3},
    {"WaitsAdd", "wait 3\nwait 4\n", 7},
    {"CommandsWithoutWait", "press e\nhold w", 1},
    {"TrailingComment", "press e\nwait 2\n# done\n", 2},
    {"TrailingCommand", "wait 1\npress e\n", 2},
    {"CrLfLines", "press e\r\nwait 2\r\n", 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, InputScriptFrameCount, ::testing::ValuesIn(kFrameCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MalformedCase {
    const char* name;
    const char* text;
    int line;
    const char* messagePart; // the message should point at what is wrong
};

class InputScriptMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(InputScriptMalformed, IsRefusedWithItsLine) {
    const MalformedCase& c = GetParam();
    const auto result = InputScript::parse(c.text);
    const auto* err = std::get_if<InputScriptError>(&result);
    ASSERT_NE(err, nullptr) << "accepted: " << c.text;
    EXPECT_EQ(err->line, c.line) << err->message;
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
    {"FramesOverflow", "wait 2000000000\nwait 2000000000", 2, "too many frames"},
    {"CrLfLineNumber", "press e\r\nwait x\r\n", 2, "'x'"},
};

INSTANTIATE_TEST_SUITE_P(Cases, InputScriptMalformed, ::testing::ValuesIn(kMalformedCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hf
