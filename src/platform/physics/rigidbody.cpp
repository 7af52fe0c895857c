#include "platform/physics/rigidbody.h"

#include "platform/core/game_object.h"

#include <algorithm>

namespace hf {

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

void Rigidbody::checkFields(std::vector<FieldProblem>& out) const {
    if (gameObject().get<Rigidbody>() != this)
        out.push_back({"", "a second Rigidbody on one object: an object moves as one body"});
}

} // namespace hf
