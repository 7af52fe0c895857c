#include "platform/physics/rigidbody.h"

#include <algorithm>

namespace hf {

namespace {
constexpr float kMinMass = 1e-4f;
}

void Rigidbody::setMass(float mass) { mass_ = std::max(mass, kMinMass); }

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    // Either way the body starts this kind of motion at rest; a later setVelocity still counts.
    velocity_ = angularVelocity_ = Vec3(0.0f);
    velocitySet_ = false;
}

void Rigidbody::setVelocity(Vec3 velocity) {
    velocity_ = velocity;
    velocitySet_ = true;
}

void Rigidbody::setAngularVelocity(Vec3 velocity) {
    angularVelocity_ = velocity;
    velocitySet_ = true;
}

void Rigidbody::reflectFields(std::vector<FieldInfo>& out) {
    detail::addField(out, "mass", mass_);
    detail::addField(out, "drag", drag_);
    detail::addField(out, "angularDrag", angularDrag_);
    detail::addField(out, "useGravity", useGravity_);
    detail::addField(out, "isKinematic", isKinematic_);
    detail::addField(out, "detectCollisions", detectCollisions_);
}

void Rigidbody::onLoaded() {
    setMass(mass_);
    setDrag(drag_);
    setAngularDrag(angularDrag_);
}

} // namespace hf
