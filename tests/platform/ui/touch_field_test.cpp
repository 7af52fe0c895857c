/*
 * Checks the look area, which reports whether it is pressed and how far it was dragged during the
 * last frame. Each step queues pointer or scripted input, runs one frame and compares both values
 * through expectLook(). Distances are in pixels with y up, and must fall back to zero in a frame
 * without movement.
 */
#include "platform/ui/controls_scene.h"

#include <gtest/gtest.h>

namespace hf::test {
namespace {

using S = ControlsScene;

// Exact comparison works here because the positions used are whole pixels.
void expectLook(const S& s, bool pressed, Vec2 dist) {
    EXPECT_EQ(s.field.pressed(), pressed);
    EXPECT_EQ(s.field.touchDist(), dist);
}

TEST(TouchField, DragDeltaIsPerFrameWithYUpAndZeroWhenNotPressed) {
    for (const bool useMouse : {false, true}) {
        S s;
        const TestPointer p = useMouse ? s.mouse() : s.finger(4);
        SCOPED_TRACE(p.name());
        s.start();
        s.frame();
        expectLook(s, false, {0, 0});

        p.down(S::kLookPoint);
        p.moveTo(S::kLookPoint + Vec2(7, 7)); // within the press frame: not yet a drag
        s.frame();
        expectLook(s, true, {0, 0});
        p.moveTo(S::kLookPoint + Vec2(17, -13)); // right and up on the screen
        s.frame();
        expectLook(s, true, {10, 20});
        s.frame();
        expectLook(s, true, {0, 0}); // held still
        p.moveTo({150, 500});        // off the area, over the joystick: still this field's drag
        s.frame();
        // The delta runs from the previous frame's point, {917, 287}, to {150, 500}: 767 left and
        // 213 down, and down is negative.
        expectLook(s, true, {-767, -213});
        EXPECT_EQ(s.joystick.direction(), Vec2(0.0f));
        p.up({150, 500});
        s.frame();
        expectLook(s, false, {0, 0});
        // The pointer is over the area again but not pressed, so its movement must not count.
        p.moveTo(S::kLookPoint);
        s.frame();
        expectLook(s, false, {0, 0});
    }
}

TEST(TouchField, ScriptedDragCountsForItsFrameOnTopOfAFinger) {
    S s;
    s.start();
    Input& input = s.engine.input();
    // A scripted drag needs no pointer: the area counts as pressed for that one frame, and the
    // amount is taken with y up as given.
    input.addScriptedDrag({3, -4});
    s.frame();
    expectLook(s, true, {3, -4});
    s.frame();
    expectLook(s, false, {0, 0});

    s.finger(1).down(S::kLookPoint);
    s.frame();
    s.finger(1).moveTo(S::kLookPoint + Vec2(10, 0));
    // Both sources add up: {10, 0} from the finger and {0, 5} from the script give {10, 5}.
    input.addScriptedDrag({0, 5});
    s.frame();
    expectLook(s, true, {10, 5});
}

} // namespace
} // namespace hf::test
