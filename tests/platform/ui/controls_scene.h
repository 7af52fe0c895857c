// The on-screen controls in a UiScene: a joystick base of 200 x 200 px (radius 100) at the bottom
// left and a look area over the right half of the 1280 x 720 screen, plus pointers that drive them
// either as a finger or as the mouse, so one scenario can be run with both.
#pragma once

#include "platform/ui/joystick.h"
#include "platform/ui/touch_field.h"
#include "platform/ui/ui_scene.h"

#include <string>

namespace hf::test {

// One finger (id >= 0) or the mouse (id < 0). Each call queues the change for the next frame.
struct TestPointer {
    Input& input;
    int finger;

    void down(Vec2 p) const {
        if (finger < 0)
            input.pointerEvent(p, true);
        else
            input.touchEvent(finger, p, TouchPhase::Began);
    }
    void moveTo(Vec2 p) const {
        if (finger < 0)
            input.pointerMove(p);
        else
            input.touchEvent(finger, p, TouchPhase::Moved);
    }
    void up(Vec2 p) const {
        if (finger < 0)
            input.pointerEvent(p, false);
        else
            input.touchEvent(finger, p, TouchPhase::Ended);
    }
    std::string name() const { return finger < 0 ? "mouse" : "finger " + std::to_string(finger); }
};

class ControlsScene : public UiScene {
public:
    static constexpr Rect kBase{100, 420, 200, 200};
    static constexpr Vec2 kCentre{200, 520};
    static constexpr float kRadius = 100;
    static constexpr Rect kLook{640, 0, 640, 720};
    static constexpr Vec2 kLookPoint{900, 300};

    TestPointer finger(int id) { return {engine.input(), id}; }
    TestPointer mouse() { return {engine.input(), -1}; }

    GameObject& lookObject = widget("look", kLook);
    TouchField& field = lookObject.add<TouchField>();
    GameObject& baseObject = widget("stick", kBase);
    Joystick& joystick = baseObject.add<Joystick>();
};

} // namespace hf::test
