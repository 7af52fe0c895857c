/*
 * Every path to the stored value, from a script, a pointer or loading, goes through constrain.
 * Only setValue notifies, and the pointer path ends in it.
 */
#include "platform/ui/slider.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace hf {

float Slider::constrain(float value) const {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    if (std::isnan(value)) value = low;
    if (wholeNumbers) value = std::round(value);
    // Clamp last so the value is in range even when the bounds are not whole.
    return std::clamp(value, low, high);
}

void Slider::setValue(float value) {
    const float next = constrain(value);
    if (next == value_) return;
    // Stored before the call, so the operation reads the new value.
    value_ = next;
    onValueChanged.invoke();
}

void Slider::setValueFromPointer(Vec2 screenPoint) {
    const auto* rt = gameObject().get<RectTransform>();
    if (!rt) return;
    const Rect rect = rt->screenRect();
    if (!(rect.width > 0.0f)) return;
    const float t = std::clamp((screenPoint.x - rect.x) / rect.width, 0.0f, 1.0f);
    // Reversed bounds work too: from 10 to 0, a quarter of the way across gives 7.5.
    setValue(minValue + (maxValue - minValue) * t);
}

} // namespace hf
