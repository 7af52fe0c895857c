// Image: a coloured or sprite-filled rectangle. By default it takes pointers, so a panel blocks the
// widgets it covers. A filled image shows only a fraction of itself (a bar, a radial timer).
#pragma once

#include "platform/core/component.h"

#include <string>

namespace hf {

class Image final : public Component {
public:
    FIELDS(
        (Color, color),
        (std::string, sprite),
        (bool, raycastTarget, true),
        (float, fillAmount_, 1.0f, within(0, 1)), // through setFillAmount, which keeps it in range
        (std::string, fillMethod, "none"))        // "none", "horizontal", "vertical", "radial"

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1; NaN counts as empty.
    void setFillAmount(float amount);

    void onLoaded() override { setFillAmount(fillAmount_); }
};

} // namespace hf
