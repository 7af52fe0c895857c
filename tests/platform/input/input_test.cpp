/*
 * Drives an Input object the way a platform layer would: events are fed in, beginFrame turns them
 * into the state of one frame, and the getters are then checked. Nothing fed in is expected to
 * show before the next beginFrame, so the order of feeding, stepping and reading is what each test
 * is built on. Keys, pointer, touches and scripted controls are tested for edges that last a
 * single frame. The axis tests instead play a table of key and override phases and compare the
 * smoothed value at the end.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hf {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// One key's answers to the three queries within a single frame, compared together so that a
// failure covers edges and level at once.
struct KeyState {
    bool down;
    bool held;
    bool up;
    bool operator==(const KeyState&) const = default;
};

KeyState keyState(const Input& input, const std::string& key) {
    // The order must follow the fields of KeyState: down edge, held, up edge.
    return {input.getKeyDown(key), input.getKey(key), input.getKeyUp(key)};
}

TEST(InputKeys, EdgesLastExactlyOneFrame) {
    Input input;
    input.keyEvent("e", true);
    EXPECT_FALSE(input.getKey("e")) << "events wait for beginFrame";

    input.beginFrame(kDt);
    EXPECT_EQ(keyState(input, "e"), (KeyState{true, true, false}));
    input.keyEvent("e", true); // key repeat is not a new press
    input.beginFrame(kDt);
    EXPECT_EQ(keyState(input, "e"), (KeyState{false, true, false}));
    input.keyEvent("e", false);
    input.beginFrame(kDt);
    EXPECT_EQ(keyState(input, "e"), (KeyState{false, false, true}));
    input.beginFrame(kDt);
    EXPECT_EQ(keyState(input, "e"), (KeyState{false, false, false}));
}

// A tap shorter than a frame still reads as held for that frame, although the key is already up
// when beginFrame runs. Code that polls only getKey therefore sees it too.
TEST(InputKeys, DownAndUpInOneFrameShowBothEdges) {
    Input input;
    input.keyEvent("escape", true);
    input.keyEvent("escape", false);
    input.beginFrame(kDt);
    EXPECT_EQ(keyState(input, "escape"), (KeyState{true, true, true}));
    input.beginFrame(kDt);
    EXPECT_EQ(keyState(input, "escape"), (KeyState{false, false, false}));
}

// The last event decides what carries over: both edges show for one frame, then the key stays held
// without a new down edge.
TEST(InputKeys, ReleaseThenPressInOneFrameStaysHeld) {
    Input input;
    input.keyEvent("c", true);
    input.beginFrame(kDt);
    input.keyEvent("c", false);
    input.keyEvent("c", true);
    input.beginFrame(kDt);
    EXPECT_EQ(keyState(input, "c"), (KeyState{true, true, true}));
    input.beginFrame(kDt);
    EXPECT_EQ(keyState(input, "c"), (KeyState{false, true, false}));
}

TEST(InputKeys, NamesIgnoreCaseAndKeysAreIndependent) {
    Input input;
    input.keyEvent("Left Shift", true);
    input.beginFrame(kDt);
    EXPECT_TRUE(input.getKey("left shift"));
    // Names match as a whole, so a key with a two-word name does not answer to either word alone.
    EXPECT_FALSE(input.getKey("left"));
    EXPECT_FALSE(input.getKey("shift"));
}

// Each phase holds exactly the listed keys (and the override) for a number of frames.
struct AxisPhase {
    std::set<std::string> held;
    int frames;
    // Left empty, it clears an override set by an earlier phase, because the test passes it on at
    // the start of each phase.
    std::optional<float> overrideTarget = std::nullopt;
};

struct AxisCase {
    const char* name;
    std::vector<AxisPhase> phases;
    const char* axis;
    float expected;
};

class InputAxes : public ::testing::TestWithParam<AxisCase> {};

// Turns the phases into events by comparing each held set with the one before. A key present in
// both gets no event and simply stays down: in BothHeldDecays the second phase sends only the
// press of "s".
TEST_P(InputAxes, SmoothsTowardsTarget) {
    const AxisCase& c = GetParam();
    Input input;
    std::set<std::string> held;
    for (const AxisPhase& phase : c.phases) {
        // Releases go before presses, and both reach the same beginFrame. Going from "w" to "s"
        // therefore leaves no frame with neither key or both keys down.
        for (const std::string& key : held) {
            if (phase.held.count(key) == 0) input.keyEvent(key, false);
        }
        for (const std::string& key : phase.held) {
            if (held.count(key) == 0) input.keyEvent(key, true);
        }
        held = phase.held;
        input.setAxisOverride(c.axis, phase.overrideTarget);
        for (int i = 0; i < phase.frames; ++i) input.beginFrame(kDt);
    }
    EXPECT_NEAR(input.getAxis(c.axis), c.expected, 1e-5f);
    // The tolerance above would hide an axis that stops just short, so the end stops and zero are
    // compared exactly. Fractional results such as 0.95 keep the tolerance, since they are sums of
    // rounded steps.
    if (c.expected == 1.0f || c.expected == -1.0f || c.expected == 0.0f) {
        EXPECT_EQ(input.getAxis(c.axis), c.expected) << "targets are reached exactly";
    }
}

// At kDt an axis moves 3/60 = 0.05 per frame, so 19 frames give 0.95 and 20 give 1. Reversing
// drops the old value first: from 1, one frame of "s" gives -0.05, not 0.95. Two opposite keys
// held together count as no input, so 0.5 decays over 5 frames to 0.25.
const AxisCase kAxisCases[] = {
    {"RiseNotDoneAfter19Frames", {{{"w"}, 19}}, "Vertical", 0.95f},
    {"RiseReachesOneIn20Frames", {{{"w"}, 20}}, "Vertical", 1.0f},
    {"ArrowKeyRises", {{{"up"}, 20}}, "Vertical", 1.0f},
    {"DownFalls", {{{"s"}, 20}}, "Vertical", -1.0f},
    {"ArrowDownFalls", {{{"down"}, 10}}, "Vertical", -0.5f},
    {"RightRises", {{{"d"}, 10}}, "Horizontal", 0.5f},
    {"LeftFalls", {{{"a"}, 10}}, "Horizontal", -0.5f},
    {"ArrowLeftFalls", {{{"left"}, 20}}, "Horizontal", -1.0f},
    {"VerticalKeysLeaveHorizontal", {{{"w"}, 20}}, "Horizontal", 0.0f},
    {"StaysClampedAtOne", {{{"w"}, 100}}, "Vertical", 1.0f},
    {"ReleaseDecaysHalfway", {{{"w"}, 20}, {{}, 10}}, "Vertical", 0.5f},
    {"ReleaseDecaysToZero", {{{"w"}, 20}, {{}, 20}}, "Vertical", 0.0f},
    {"ReleaseFromBelowDecaysUp", {{{"a"}, 20}, {{}, 5}}, "Horizontal", -0.75f},
    {"OppositeSnapsThroughZero", {{{"w"}, 20}, {{"s"}, 1}}, "Vertical", -0.05f},
    {"OppositeSnapsHorizontal", {{{"a"}, 10}, {{"d"}, 2}}, "Horizontal", 0.1f},
    {"BothHeldFromRestStaysZero", {{{"w", "s"}, 10}}, "Vertical", 0.0f},
    {"BothHeldDecays", {{{"w"}, 10}, {{"w", "s"}, 5}}, "Vertical", 0.25f},
    {"BothHeldMixedKeysDecays", {{{"d"}, 20}, {{"right", "left"}, 10}}, "Horizontal", 0.5f},
    {"OverrideApproachesTarget", {{{}, 5, 0.5f}}, "Vertical", 0.25f},
    {"OverrideSettlesOnTarget", {{{}, 30, 0.5f}}, "Vertical", 0.5f},
    {"OverrideReplacesKeys", {{{"w"}, 20, 0.0f}}, "Vertical", 0.0f},
    {"OverrideOppositeSnaps", {{{"w"}, 20}, {{"w"}, 1, -1.0f}}, "Vertical", -0.05f},
    {"OverrideClearedHandsBackToKeys", {{{}, 20, 1.0f}, {{}, 10}}, "Vertical", 0.5f},
    {"OverrideOutOfRangeClamps", {{{}, 40, 7.0f}}, "Horizontal", 1.0f},
};

// GoogleTest accepts only letters, digits and underscores in these names and needs each to be
// unique, so a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, InputAxes, ::testing::ValuesIn(kAxisCases), [](const auto& info) {
    return std::string(info.param.name);
});

// Float steps must not leave the axis a hair short of 1 for an extra frame.
TEST(InputAxesMisc, RiseTakesOneThirdSecondAtAnyFrameRate) {
    struct RateCase {
        int fps;
        // A third of the rate, for example 57 / 3 = 19, so that the full rise ends on a whole
        // frame.
        int frames;
    };
    for (const RateCase c :
         {RateCase{36, 12}, RateCase{57, 19}, RateCase{60, 20}, RateCase{99, 33}}) {
        Input input;
        input.keyEvent("d", true);
        // Stops one frame early, so the checks catch an axis that arrives too soon as well as one
        // that arrives too late.
        for (int i = 0; i < c.frames - 1; ++i) input.beginFrame(1.0f / static_cast<float>(c.fps));
        EXPECT_LT(input.getAxis("Horizontal"), 1.0f) << c.fps << " fps";
        input.beginFrame(1.0f / static_cast<float>(c.fps));
        EXPECT_EQ(input.getAxis("Horizontal"), 1.0f) << c.fps << " fps";
    }
}

TEST(InputAxesMisc, UnknownAxisIsZeroAndLongFramesClamp) {
    Input input;
    input.keyEvent("w", true);
    // At three units per second this frame would carry the axis to 30 without the clamp.
    input.beginFrame(10.0f);
    EXPECT_EQ(input.getAxis("Vertical"), 1.0f);
    // Axis names are case sensitive, unlike key names, and an unknown one reads as zero.
    EXPECT_EQ(input.getAxis("vertical"), 0.0f);
    EXPECT_EQ(input.getAxis("Jump"), 0.0f);
}

TEST(InputPointer, DownAndUpInOneFrameAreBothSeenInOrder) {
    Input input;
    input.pointerMove({10.0f, 20.0f});
    input.pointerEvent({30.0f, 40.0f}, true);
    input.pointerEvent({31.0f, 41.0f}, false);
    input.beginFrame(kDt);
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerUp());
    // Held covers the whole frame in which the press happened, even though the release came before
    // beginFrame.
    EXPECT_TRUE(input.pointerHeld());
    // An assertion that ends the test, because the lines below index the list. The earlier
    // pointerMove adds no entry: only button changes are listed.
    ASSERT_EQ(input.pointerEvents().size(), 2u);
    EXPECT_TRUE(input.pointerEvents()[0].down);
    EXPECT_EQ(input.pointerEvents()[0].position, glm::vec2(30.0f, 40.0f));
    EXPECT_FALSE(input.pointerEvents()[1].down);
    // The position is that of the latest event, while each listed event keeps its own.
    EXPECT_EQ(input.pointerPosition(), glm::vec2(31.0f, 41.0f));

    input.beginFrame(kDt);
    EXPECT_FALSE(input.pointerDown());
    EXPECT_FALSE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_TRUE(input.pointerEvents().empty());
}

TEST(InputPointer, HeldAcrossFramesWithOneDownEdge) {
    Input input;
    input.pointerEvent({1.0f, 2.0f}, true);
    input.beginFrame(kDt);
    input.pointerEvent({1.0f, 2.0f}, true); // repeated down: no new edge
    input.pointerMove({5.0f, 6.0f});
    input.beginFrame(kDt);
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_FALSE(input.pointerDown());
    EXPECT_TRUE(input.pointerEvents().empty());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(5.0f, 6.0f));
    EXPECT_TRUE(input.cursorVisible());
}

TEST(InputTouches, PersistWhileHeldWithPerFrameDelta) {
    Input input;
    input.touchEvent(3, {100.0f, 100.0f}, TouchPhase::Began);
    input.beginFrame(kDt);
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);

    input.touchEvent(3, {110.0f, 100.0f}, TouchPhase::Moved);
    input.touchEvent(3, {120.0f, 95.0f}, TouchPhase::Moved);
    input.beginFrame(kDt);
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    // Delta spans the whole frame, not the last move: (120, 95) minus (100, 100) gives (20, -5).
    EXPECT_EQ(input.touches()[0].delta, glm::vec2(20.0f, -5.0f));

    input.beginFrame(kDt);
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touches()[0].delta, glm::vec2(0.0f));
    EXPECT_EQ(input.touches()[0].position, glm::vec2(120.0f, 95.0f));

    // An ended touch stays listed for one frame so that its end can be seen, and is gone after the
    // next beginFrame.
    input.touchEvent(3, {120.0f, 95.0f}, TouchPhase::Ended);
    input.beginFrame(kDt);
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    input.beginFrame(kDt);
    EXPECT_TRUE(input.touches().empty());
}

// A touch has room for one phase per frame, so an end that arrives in the same frame as the
// beginning is held back until the next one. Finger 2 gets no further events and turns stationary
// meanwhile.
TEST(InputTouches, TapWithinOneFrameShowsBeganThenEnded) {
    Input input;
    input.touchEvent(1, {5.0f, 5.0f}, TouchPhase::Began);
    input.touchEvent(2, {50.0f, 50.0f}, TouchPhase::Began);
    input.touchEvent(1, {5.0f, 5.0f}, TouchPhase::Ended);
    input.beginFrame(kDt);
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Began);
    input.beginFrame(kDt);
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Stationary);
    input.beginFrame(kDt);
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].fingerId, 2);
}

// Drags add up between frames, (3, 0) + (1, -2) = (4, -2), and are used up by one frame. The
// joystick value stays until it is set to nullopt.
TEST(InputScriptedControls, JoystickHoldsAndDragLastsOneFrame) {
    Input input;
    input.setScriptedJoystick(glm::vec2(0.0f, 1.0f));
    input.addScriptedDrag({3.0f, 0.0f});
    input.addScriptedDrag({1.0f, -2.0f});
    EXPECT_EQ(input.scriptedDrag(), glm::vec2(0.0f)) << "applied at beginFrame";
    input.beginFrame(kDt);
    EXPECT_EQ(input.scriptedDrag(), glm::vec2(4.0f, -2.0f));
    EXPECT_EQ(input.scriptedJoystick(), glm::vec2(0.0f, 1.0f));
    input.beginFrame(kDt);
    EXPECT_EQ(input.scriptedDrag(), glm::vec2(0.0f));
    EXPECT_EQ(input.scriptedJoystick(), glm::vec2(0.0f, 1.0f));
    input.setScriptedJoystick(std::nullopt);
    input.beginFrame(kDt);
    EXPECT_FALSE(input.scriptedJoystick().has_value());
}

} // namespace
} // namespace hf
