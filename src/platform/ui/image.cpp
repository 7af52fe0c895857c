/*
 * Keeps an image's fill fraction in 0..1, replacing NaN first because clamping would let it
 * through.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

namespace hf {

void Image::setFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

} // namespace hf
