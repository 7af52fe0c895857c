// Joystick: the on-screen thumb stick. Its RectTransform is the base; a press that lands on it is
// followed until that pointer lifts, even outside the base. It reads the pointer's offset from the
// base's centre in base radii (half the base's smaller side), y up, as two values in -1..1:
//   - only the axes that axisOptions keeps ("Both", "Horizontal" or "Vertical"; the other reads 0);
//   - both 0 while that offset is shorter than deadZone (a fraction of the radius);
//   - scaled back to length 1 beyond the rim;
//   - a snapped axis reads -1, 0 or +1: the sign of its part of the offset when the offset points
//     within 67.5 degrees of that axis, else 0 (so both snapped axes give eight directions);
//   - both 0 once released.
// While the input has a scripted joystick value, that value is read instead of any pointer, shaped
// the same way. The optional handle is moved from where the scene put it by the offset (before the
// dead zone and snapping, at most one radius) times handleRange, to show the thumb.
#pragma once

#include "platform/core/ref.h"
#include "platform/ui/choice_field.h"
#include "platform/ui/pointer_control.h"
#include "platform/ui/rect_transform.h"

#include <optional>

namespace hf {

class Joystick final : public PointerControl {
public:
    FIELDS((float, handleRange, 1.0f, atLeast(0)),
           (float, deadZone, 0.0f, within(0, 1)), // a fraction of the base's radius
           (ChoiceField, axisOptions, ChoiceField{"Both", "Horizontal", "Vertical"}),
           (bool, snapX, false),
           (bool, snapY, false),
           (Ref<RectTransform>, handle, optional))

    float horizontal() const { return horizontal_; }
    float vertical() const { return vertical_; }
    Vec2 direction() const { return {horizontal_, vertical_}; }

    void endFrame(const Input& input) override;

protected:
    void onPress(Vec2 screenPoint) override { point_ = screenPoint; }
    void onDrag(Vec2 screenPoint) override { point_ = screenPoint; }

private:
    // The point's offset from the base's centre in base radii, y up.
    Vec2 offsetOf(Vec2 screenPoint) const;
    // Only the axes that axisOptions keeps.
    Vec2 keepAxes(Vec2 offset) const;
    Vec2 shape(Vec2 offset) const;
    void placeHandle(Vec2 offset);

    Vec2 point_{0.0f};
    std::optional<Vec3> handleRest_;
    STATE((float, horizontal_, 0.0f, named("Horizontal")),
          (float, vertical_, 0.0f, named("Vertical")))
};

} // namespace hf
