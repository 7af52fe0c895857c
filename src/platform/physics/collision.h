// Collision: what Behaviour::onCollisionEnter receives when two solid colliders begin to touch and
// at least one of them belongs to a dynamic body. Each side gets its own: `collider()` is always
// the other one.
//
// Velocities: relativeVelocity() is this side's body velocity minus the other's at the start of
// the step that made the contact (the approach speed). Rigidbody::velocity() read inside the
// callback is the velocity the solver left after that step, contact included.
#pragma once

#include "platform/core/math.h"

namespace hf {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class Collision {
public:
    Collision(Collider& other, Vec3 relativeVelocity, Vec3 point, Vec3 normal)
        : other_(&other), relativeVelocity_(relativeVelocity), point_(point), normal_(normal) {}

    // The other collider, its object and its body (null when it is static).
    Collider& collider() const { return *other_; }
    GameObject& gameObject() const;
    Transform& transform() const;
    Rigidbody* rigidbody() const;

    Vec3 relativeVelocity() const { return relativeVelocity_; }
    // The deepest contact point, in world space, and the contact normal pointing from the other
    // collider towards this side.
    Vec3 point() const { return point_; }
    Vec3 normal() const { return normal_; }

private:
    Collider* other_;
    Vec3 relativeVelocity_;
    Vec3 point_;
    Vec3 normal_;
};

} // namespace hf
