// PointerControl: a widget that one pointer (a finger, or the mouse) holds from the moment it
// presses on it until it lifts, wherever it moves meanwhile: the on-screen joystick and the look
// area. While one pointer holds it, presses of any other pointer on it are ignored, so a finger
// never steals another's control. The interface system drives it once per frame, before any
// script's update: beginFrame, then the holder's press, drags and release, then endFrame, which
// settles the values scripts read for the rest of the frame.
#pragma once

#include "platform/core/component.h"

namespace hf {

class Input;
class UiPointer;

class PointerControl : public Component {
public:
    using Holder = const UiPointer*;

    // Takes the press unless another pointer holds the control; true when taken.
    bool press(Holder holder, Vec2 screenPoint);
    // The holder's position this frame; other pointers are ignored.
    void drag(Holder holder, Vec2 screenPoint);
    void release(Holder holder);
    // Lets go whoever holds it (the control was hidden, or its pointer vanished).
    void cancel();
    bool held() const { return holder_ != nullptr; }

    virtual void beginFrame() {}
    // After this frame's pointers: compute the values scripts read this frame.
    virtual void endFrame(const Input& input) = 0;

protected:
    PointerControl() = default;
    virtual void onPress(Vec2 screenPoint) = 0;
    virtual void onDrag(Vec2 screenPoint) = 0;
    virtual void onRelease() {}

private:
    Holder holder_ = nullptr;
};

} // namespace hf
