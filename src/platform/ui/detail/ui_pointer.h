// UiPointer: one pointer's dealings with the widgets (the mouse, or one finger): what it hovers,
// what it pressed, and the slider or held control (joystick, look area) it is dragging. Each finger
// has its own, so one can hold a slider or the joystick while another taps a button or looks.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_control.h"
#include "platform/ui/slider.h"

namespace hf {

class WidgetPicker;

class UiPointer {
public:
    explicit UiPointer(const WidgetPicker& picker) : picker_(picker) {}

    // Moves over the point: leave and enter as the handling widget under it changes.
    void hover(Vec2 screenPoint);
    void press(Vec2 screenPoint);
    // Releases the press; a click when it ends on the button it began on.
    void release(Vec2 screenPoint);
    // While pressed, moves the slider or the control the press grabbed.
    void drag(Vec2 screenPoint);
    // The pointer vanished without lifting: lets go of its control, with no click.
    void cancel();
    // The pointer is gone (a finger lifted): leave whatever it hovers.
    void leave();

private:
    void setHovered(GameObject* handler);

    const WidgetPicker& picker_;
    Ref<GameObject> hovered_;
    Ref<GameObject> pressed_;
    Ref<Slider> slider_;
    Ref<PointerControl> control_;
};

} // namespace hf
