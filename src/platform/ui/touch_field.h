// TouchField: the look area. A press that lands on it is followed until that pointer lifts, even
// outside the area. Each frame touchDist() is how far, in screen pixels, the pressing pointer moved
// since the previous frame, with y growing upward on the screen; it is (0, 0) on the frame the
// press begins, on the frame it ends and whenever nothing presses. A scripted drag of the input
// (already y up) is added on top for its frame and counts as a press for that frame.
#pragma once

#include "platform/ui/pointer_control.h"

namespace hf {

class TouchField final : public PointerControl {
public:
    Vec2 touchDist() const { return touchDist_; }
    bool pressed() const { return pressed_; }

    void beginFrame() override;
    void endFrame(const Input& input) override;

protected:
    void onPress(Vec2 screenPoint) override;
    void onDrag(Vec2 screenPoint) override;

private:
    Vec2 last_{0.0f};         // the holder's position when last seen, screen pixels, y down
    Vec2 moved_{0.0f};        // this frame's movement so far, screen pixels, y down
    bool pressedNow_ = false; // the press began this frame: its movement counts from next frame
    STATE((Vec2, touchDist_, Vec2(0.0f), named("TouchDist")),
          (bool, pressed_, false, named("Pressed")))
};

} // namespace hf
