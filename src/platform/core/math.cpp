#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace hf {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
constexpr float kEpsilon = 1e-6f;
} // namespace

Quat angleAxis(float degrees, Vec3 axis) {
    float len = glm::length(axis);
    if (len < kEpsilon) return Quat(1, 0, 0, 0);
    return glm::angleAxis(degrees * kDegToRad, axis / len);
}

Quat fromEuler(Vec3 degrees) {
    return angleAxis(degrees.y, {0, 1, 0}) * angleAxis(degrees.x, {1, 0, 0}) *
           angleAxis(degrees.z, {0, 0, 1});
}

float normalizeDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // fmod of a tiny negative number can round up to exactly 360.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Vec3 toEuler(const Quat& q) {
    // For R = Ry * Rx * Rz: R[1][2] = -sin x, R[1][0] = cos x sin z, R[1][1] = cos x cos z,
    // R[0][2] = sin y cos x, R[2][2] = cos y cos x (row, column).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: the roll folds into the heading.
        z = 0.0f;
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {normalizeDegrees(x * kRadToDeg), normalizeDegrees(y * kRadToDeg),
            normalizeDegrees(z * kRadToDeg)};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    float len = glm::length(forward);
    if (len < kEpsilon) return Quat(1, 0, 0, 0);
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < kEpsilon) {
        // Forward along up: any right will do; keep it stable.
        r = glm::cross(Vec3(0, 0, 1), f);
        if (glm::length(r) < kEpsilon) r = glm::cross(Vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float dot(const Quat& a, const Quat& b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }

Quat nlerp(const Quat& a, const Quat& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Quat target = dot(a, b) < 0 ? -b : b;
    Quat q(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
           a.z + (target.z - a.z) * t);
    float len = std::sqrt(dot(q, q));
    if (len < kEpsilon) return a;
    return Quat(q.w / len, q.x / len, q.y / len, q.z / len);
}

Vec3 slerpVector(Vec3 a, Vec3 b, float t) {
    float la = glm::length(a);
    float lb = glm::length(b);
    if (la < kEpsilon || lb < kEpsilon) return a + (b - a) * t;
    Vec3 na = a / la;
    Vec3 nb = b / lb;
    float cosAngle = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
    float angle = std::acos(cosAngle);
    float length = la + (lb - la) * t;
    if (angle < 1e-4f) return a + (b - a) * t;
    Vec3 axis = glm::cross(na, nb);
    if (glm::length(axis) < kEpsilon) {
        // Opposite directions: turn about any axis at right angles to `a`.
        axis = glm::cross(na, Vec3(0, 1, 0));
        if (glm::length(axis) < kEpsilon) axis = glm::cross(na, Vec3(1, 0, 0));
    }
    Quat turn = glm::angleAxis(angle * t, glm::normalize(axis));
    return (turn * na) * length;
}

} // namespace hf
