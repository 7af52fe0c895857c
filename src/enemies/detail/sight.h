// What both enemies measure when they look for the player and turn to them.
#pragma once

#include "platform/core/math.h"
#include "platform/core/reflection.h"

#include <string_view>

namespace hf {

// How far an enemy's sight ray may reach (its sight radius), and the widest view angle in degrees
// it may be given; neither sees anything at 0 or below.
inline constexpr float kMaxSightRange = 1.0e4f;
inline constexpr float kMaxViewAngle = 360.0f;
// What a scene may give as a sight radius and a view angle.
inline constexpr FieldRange kSightRadiusRange = above(0, kMaxSightRange);
inline constexpr FieldRange kViewAngleRange = above(0, kMaxViewAngle);

struct FieldProblem;
// The range refuses a bad radius that a scene gives; one it leaves out (0) would leave the enemy
// blind for good, and is refused as this.
FieldProblem sightRadiusMissing(std::string_view field);

// The angle in degrees between `facing` and the look rotation along `toTarget`, from the
// four-component dot product of the two rotations (so a roll or pitch counts too); 0 when they
// all but agree.
float viewAngle(const Quat& facing, Vec3 toTarget);

// `current` turned over a frame of `seconds` towards facing from `from` to `to` in the horizontal
// plane, closing `ratePerSecond` x 1/60 of the angle left each sixtieth of a second at any rate.
Quat turnedTowards(const Quat& current, Vec3 from, Vec3 to, float ratePerSecond, float seconds);

} // namespace hf
