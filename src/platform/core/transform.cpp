/*
 * Stores only local values and works out world placement on demand, each world getter recursing
 * through the parent up to the root. The world setters run the other way: they turn a world value
 * into a local one through the parent, so the parent's placement must already be right when they
 * are called. Changes end in a walk that bumps the change count of the whole subtree.
 */
#include "platform/core/transform.h"

#include <algorithm>

namespace hf {

namespace {
// A zero divisor yields 0 instead of infinity or NaN: dividing (2, 2, 2) by (4, 1, 0) gives (0.5,
// 2, 0).
Vec3 safeDivide(Vec3 v, Vec3 s) {
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
} // namespace

void Transform::moved() {
    ++changeCount_;
    for (Transform* child : children_) child->moved();
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Refuse cycles: a transform can't become its own ancestor.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;
    // World values are computed through the parent, so they must be read before parent_ changes
    // below.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Needed even when the local values are kept, because the same local values under another
    // parent give another world placement.
    moved();
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        localScale_ = parent_ ? safeDivide(worldScale, parent_->lossyScale()) : worldScale;
    }
}

Vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    moved();
}

Quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::setRotation(Quat world) {
    // Taking the parent's rotation off the left undoes the product in rotation(); normalizing
    // stops rounding drift from building up over repeated turns.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
    moved();
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return position() + rotation() * (lossyScale() * local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    // Undoes transformPoint in reverse order: offset, rotation, then scale. With position x = 1,
    // scale 2 and no rotation, local 3 maps to world 7, and (7 - 1) / 2 gives 3 back. An axis of
    // zero scale comes back as 0.
    return safeDivide(glm::inverse(rotation()) * (world - position()), lossyScale());
}

void Transform::rotate(Vec3 eulerDegrees, Space space) { rotateBy(fromEuler(eulerDegrees), space); }

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    rotateBy(angleAxis(degrees, axis), space);
}

void Transform::rotateBy(Quat q, Space space) {
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = angleAxis(degrees, axis);
    // Swings the offset from the point, then turns the object by the same rotation, so it keeps
    // the same side towards the point.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vec3 worldPoint, Vec3 worldUp) {
    Vec3 dir = worldPoint - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(lookRotation(dir, worldUp));
}

} // namespace hf
