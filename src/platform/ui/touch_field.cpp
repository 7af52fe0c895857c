/*
 * Sums the holder's movement between beginFrame and endFrame, which flips y and adds the scripted
 * drag.
 */
#include "platform/ui/touch_field.h"

#include "platform/input/input.h"

#include <cmath>

namespace hf {

void TouchField::beginFrame() {
    moved_ = Vec2(0.0f);
    pressedNow_ = false;
}

void TouchField::onPress(Vec2 screenPoint) {
    last_ = screenPoint;
    moved_ = Vec2(0.0f);
    pressedNow_ = true;
}

void TouchField::onDrag(Vec2 screenPoint) {
    if (!pressedNow_) moved_ += screenPoint - last_;
    // Updated on the press frame as well, so movement skipped then is not counted in the next one.
    // From (100, 100) to (110, 95) gives (10, 5).
    last_ = screenPoint;
}

void TouchField::endFrame(const Input& input) {
    Vec2 dist = held() ? Vec2(moved_.x, -moved_.y) : Vec2(0.0f);
    if (!std::isfinite(dist.x) || !std::isfinite(dist.y)) dist = Vec2(0.0f);
    const Vec2 scripted = input.scriptedDrag();
    touchDist_ = dist + scripted;
    pressed_ = held() || scripted != Vec2(0.0f);
}

} // namespace hf
