// Vectors, rotations and colours in the game's convention: +X right, +Y up, +Z forward
// (left-handed). A positive turn about +Y takes +Z towards +X; Euler (x, y, z) in degrees is
// applied about z, then x, then y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};

Quat angleAxis(float degrees, Vec3 axis);
Quat fromEuler(Vec3 degrees);
// Each component normalised to [0, 360).
Vec3 toEuler(const Quat& q);
float normalizeDegrees(float degrees);

// The rotation whose forward is `forward` and whose up is as close to `up` as it can be;
// identity for a zero vector.
Quat lookRotation(Vec3 forward, Vec3 up = kWorldUp);
float dot(const Quat& a, const Quat& b);
// Normalised linear interpolation the shorter way, `t` clamped to [0, 1].
Quat nlerp(const Quat& a, const Quat& b, float t);
// Turns `a` towards `b` by the fraction `t` of the angle between them, length interpolated
// linearly; a plain lerp when either is zero or they are parallel.
Vec3 slerpVector(Vec3 a, Vec3 b, float t);

} // namespace hf
