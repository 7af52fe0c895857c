// Slider: a value between minValue and maxValue that a pointer sets by pressing on the slider and
// dragging across it (left edge = minValue). A drag keeps going when the pointer leaves the rect.
#pragma once

#include "platform/core/action_ref.h"
#include "platform/core/component.h"

namespace hf {

class Slider final : public Component {
public:
    // The value has no range of its own: the bounds beside it give it one, at load.
    FIELDS((float, minValue, 0.0f),
           (float, maxValue, 1.0f),
           (bool, wholeNumbers, false),
           (float, value_, 0.0f), // through setValue, which keeps it within the bounds
           (ActionRef, onValueChanged, optional))

    float value() const { return value_; }
    // Brought into range (and rounded for whole numbers); invokes onValueChanged if it changed.
    void setValue(float value);
    void setValueWithoutNotify(float value) { value_ = constrain(value); }
    // The value at a screen point's x across the slider's screen rectangle.
    void setValueFromPointer(Vec2 screenPoint);

    void onLoaded() override { setValueWithoutNotify(value_); }

private:
    float constrain(float value) const;
};

} // namespace hf
