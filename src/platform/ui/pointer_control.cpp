/*
 * Grants a control to one holder at a time and passes on only that holder's drags and release.
 */
#include "platform/ui/pointer_control.h"

namespace hf {

bool PointerControl::press(Holder holder, Vec2 screenPoint) {
    if (!holder || (holder_ && holder_ != holder)) return false;
    holder_ = holder;
    onPress(screenPoint);
    return true;
}

void PointerControl::drag(Holder holder, Vec2 screenPoint) {
    if (holder && holder == holder_) onDrag(screenPoint);
}

void PointerControl::release(Holder holder) {
    if (holder && holder == holder_) cancel();
}

void PointerControl::cancel() {
    if (!holder_) return;
    // Cleared before the hook runs, so held() is already false inside onRelease.
    holder_ = nullptr;
    onRelease();
}

} // namespace hf
