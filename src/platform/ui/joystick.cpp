/*
 * Turns the held pointer's position, or a scripted value, into the stick's two axis values once
 * per frame. Presses and drags only store the point; endFrame does the rest, so the last position
 * before it wins. The offset is measured in base radii, cut down to the allowed axes, and then
 * goes two ways: through the dead zone, rim and snapping to the values, and through the rim limit
 * alone to the handle.
 */
#include "platform/ui/joystick.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

namespace hf {

namespace {

// An axis is snapped on when the offset points within this angle of it.
constexpr float kSnapDegrees = 67.5f;

// An offset of (0.3, 0.9) lies 71.6 degrees from x and 18.4 from y, so x snaps to 0 and y to 1.
float snapped(float along, float across) {
    if (along == 0.0f) return 0.0f;
    const float degrees = glm::degrees(std::atan2(std::abs(across), std::abs(along)));
    if (degrees > kSnapDegrees) return 0.0f;
    return along > 0.0f ? 1.0f : -1.0f;
}

Vec2 finiteOrZero(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y) ? v : Vec2(0.0f); }

Vec2 withinRim(Vec2 v) {
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

} // namespace

void Joystick::endFrame(const Input& input) {
    Vec2 offset{0.0f}; // released: at rest
    if (const auto scripted = input.scriptedJoystick())
        offset = finiteOrZero(*scripted);
    else if (held())
        offset = offsetOf(point_);
    const Vec2 kept = keepAxes(offset);
    const Vec2 value = shape(kept);
    horizontal_ = value.x;
    vertical_ = value.y;
    placeHandle(withinRim(kept));
}

Vec2 Joystick::offsetOf(Vec2 screenPoint) const {
    const auto* rt = gameObject().get<RectTransform>();
    if (!rt) return Vec2(0.0f);
    const Rect base = rt->screenRect();
    const float radius = std::min(base.width, base.height) * 0.5f;
    // Written as a negation so that a NaN radius is turned away along with zero and negative ones,
    // before the division.
    if (!(radius > 0.0f)) return Vec2(0.0f);
    const Vec2 centre = base.center();
    // Screen y runs down; the stick's runs up.
    return finiteOrZero(Vec2(screenPoint.x - centre.x, centre.y - screenPoint.y) / radius);
}

Vec2 Joystick::keepAxes(Vec2 offset) const {
    if (axisOptions == "Horizontal") offset.y = 0.0f;
    if (axisOptions == "Vertical") offset.x = 0.0f;
    return offset;
}

Vec2 Joystick::shape(Vec2 offset) const {
    const float length = glm::length(offset);
    const float dead = std::clamp(deadZone, 0.0f, 1.0f);
    if (length == 0.0f || length < dead) return Vec2(0.0f);
    Vec2 v = withinRim(offset);
    // Both axes are judged on the unsnapped offset. For (0.2, 0.2) each is 45 degrees off and
    // reads 1; against an x already snapped to 1, y would be 78.7 degrees off and read 0.
    const Vec2 unsnapped = v;
    if (snapX) v.x = snapped(unsnapped.x, unsnapped.y);
    if (snapY) v.y = snapped(unsnapped.y, unsnapped.x);
    return v;
}

void Joystick::placeHandle(Vec2 offset) {
    RectTransform* thumb = handle.get();
    const auto* rt = gameObject().get<RectTransform>();
    if (!thumb || !rt) return;
    Transform& t = thumb->transform();
    // Taken once, before the first move; later shifts start from it, so they never add up.
    if (!handleRest_) handleRest_ = t.localPosition();
    // The handle lives in canvas units, like the base's own rectangle.
    const Rect base = rt->canvasRect();
    const float radius = std::min(base.width, base.height) * 0.5f;
    const Vec2 shift = finiteOrZero(offset * radius * std::max(handleRange, 0.0f));
    t.setLocalPosition(*handleRest_ + Vec3(shift, 0.0f));
}

} // namespace hf
