#include "platform/graphics/light.h"

#include "platform/core/field_checks.h"

namespace hf {

namespace {
// Far brighter than any light of the game (at most 2), still short of blowing every pixel out.
constexpr float kMaxIntensity = 100.0f;
} // namespace

void Light::checkFields(std::vector<FieldProblem>& out) const {
    checkRange(out, "intensity", intensity, 0.0f, kMaxIntensity);
    checkRange(out, "range", range, 0.0f, kMaxWorldExtent);
    checkRange(out, "spotAngle", spotAngle, 1.0f, 179.0f);
    const float channels[4] = {color.r, color.g, color.b, color.a};
    for (int i = 0; i < 4; ++i)
        checkRange(out, "color/" + std::to_string(i), channels[i], 0.0f, kMaxIntensity);
}

} // namespace hf
