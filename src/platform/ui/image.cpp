#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

namespace hf {

void Image::setFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::reflectFields(std::vector<FieldInfo>& out) {
    detail::addField(out, "color", color);
    detail::addField(out, "sprite", sprite);
    detail::addField(out, "raycastTarget", raycastTarget);
    detail::addField(out, "fillAmount", fillAmount_);
    detail::addField(out, "fillMethod", fillMethod);
}

} // namespace hf
