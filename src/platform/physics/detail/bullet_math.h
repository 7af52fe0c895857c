// Private: conversions between the game's vectors and rotations and Bullet's.
#pragma once

#include "platform/core/math.h"

#include <LinearMath/btTransform.h>

namespace hf::detail {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(Vec3 position, const Quat& rotation) {
    return btTransform(toBt(rotation), toBt(position));
}

} // namespace hf::detail
