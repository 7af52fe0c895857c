// The bounds that field declarations share, and range checks for values that no declaration
// holds (a transform's position and rotation). A value outside [min, max] is reported as
// "expected a number from min to max, got value", the words a declared range uses.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <string>
#include <string_view>
#include <vector>

namespace hf {

// Bounds beyond which positions and sizes lose the precision that physics needs; the game's
// largest scene spans about a thousand units.
inline constexpr float kMaxWorldExtent = 1.0e5f;

inline void checkRange(
    std::vector<FieldProblem>& out, std::string_view field, float value, float min, float max) {
    const FieldRange range = within(min, max);
    if (range.contains(value)) return;
    out.push_back(
        {std::string(field), "expected " + range.describe() + ", got " + fieldNumberText(value)});
}

inline void checkRange(
    std::vector<FieldProblem>& out, std::string_view field, Vec3 value, float min, float max) {
    for (int i = 0; i < 3; ++i)
        checkRange(out, std::string(field) + "/" + std::to_string(i), value[i], min, max);
}

} // namespace hf
