/*
 * Quaternion arithmetic for seeing and facing a target, plus the problem reported for an absent
 * sight radius.
 */
#include "enemies/detail/sight.h"

#include "platform/core/component.h"
#include "platform/core/ease.h"

#include <algorithm>
#include <cmath>

namespace hf {

FieldProblem sightRadiusMissing(std::string_view field) {
    return {std::string(field), "expected " + kSightRadiusRange.describe() + ", got none"};
}

float viewAngle(const Quat& facing, Vec3 toTarget) {
    // abs() makes q and -q, the same rotation, measure alike; min() keeps rounding from pushing
    // acos() out of its domain.
    const float d = std::min(std::abs(dot(facing, lookRotation(toTarget))), 1.0f);
    // Angles below about 0.16 degrees count as zero.
    if (d > 0.999999f) return 0.0f;
    return 2.0f * std::acos(d) * 57.29578f;
}

Quat turnedTowards(const Quat& current, Vec3 from, Vec3 to, float ratePerSecond, float seconds) {
    // Dropping the height difference keeps the turn level.
    const Quat target = lookRotation(Vec3(to.x - from.x, 0.0f, to.z - from.z));
    return easeRotation(current, target, ratePerSecond, seconds);
}

} // namespace hf
