#include "platform/physics/rigidbody.h"

#include "platform/core/field_checks.h"
#include "platform/core/game_object.h"

#include <algorithm>

namespace hf {

namespace {
constexpr float kMinMass = 1e-4f;
// A thousand tonnes: past that, the contacts with the game's lighter bodies stop converging.
constexpr float kMaxMass = 1e6f;
// Past this a body stops dead within one step anyway.
constexpr float kMaxDrag = 1e3f;
} // namespace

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

void Rigidbody::checkFields(std::vector<FieldProblem>& out) const {
    checkRange(out, "mass", mass_, kMinMass, kMaxMass);
    checkRange(out, "drag", drag_, 0.0f, kMaxDrag);
    checkRange(out, "angularDrag", angularDrag_, 0.0f, kMaxDrag);
    if (gameObject().get<Rigidbody>() != this)
        out.push_back({"", "a second Rigidbody on one object: an object moves as one body"});
}

} // namespace hf
