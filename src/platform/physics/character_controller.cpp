#include "platform/physics/character_controller.h"

#include "platform/core/field_checks.h"
#include "platform/core/scene.h"
#include "platform/physics/detail/physics_world_impl.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>

namespace hf {

namespace {
// The sweeps need some room between the capsule and what it touches; a skin past a unit is a
// unit mistake.
constexpr float kMinSkinWidth = 1e-3f;
constexpr float kMaxSkinWidth = 1.0f;
} // namespace

void CharacterController::setHeight(float height) { height_ = std::max(height, 0.0f); }

CollisionFlags CharacterController::move(Vec3 displacement) {
    if (auto* world = scene().system<PhysicsWorld>())
        return world->impl().moveCharacter(*this, displacement);
    // A scene without physics: nothing to collide with.
    if (isActiveAndEnabled()) transform().setPosition(transform().position() + displacement);
    return CollisionFlags::None;
}

void CharacterController::reflectFields(std::vector<FieldInfo>& out) {
    detail::addField(out, "center", center);
    detail::addField(out, "radius", radius);
    detail::addField(out, "height", height_);
    detail::addField(out, "stepOffset", stepOffset);
    detail::addField(out, "slopeLimit", slopeLimit);
    detail::addField(out, "skinWidth", skinWidth);
    detail::addField(out, "contactOffset", contactOffset);
}

void CharacterController::checkFields(std::vector<FieldProblem>& out) const {
    Collider::checkFields(out);
    checkPositive(out, "radius", radius, kMaxWorldExtent);
    checkPositive(out, "height", height_, kMaxWorldExtent);
    checkRange(out, "stepOffset", stepOffset, 0.0f, kMaxWorldExtent);
    checkRange(out, "slopeLimit", slopeLimit, 0.0f, 90.0f);
    checkRange(out, "skinWidth", skinWidth, kMinSkinWidth, kMaxSkinWidth);
    if (gameObject().get<CharacterController>() != this)
        out.push_back({"", "a second CharacterController on one object: it has one capsule"});
    if (gameObject().get<Rigidbody>())
        out.push_back({"", "a CharacterController moves its object itself: a Rigidbody beside it "
                           "would move it too"});
}

} // namespace hf
