#include "platform/physics/character_controller.h"

#include "platform/core/field_checks.h"
#include "platform/core/scene.h"
#include "platform/physics/detail/physics_world_impl.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>

namespace hf {

void CharacterController::setHeight(float height) { height_ = std::max(height, 0.0f); }

CollisionFlags CharacterController::move(Vec3 displacement) {
    if (auto* world = scene().system<PhysicsWorld>())
        return world->impl().moveCharacter(*this, displacement);
    // A scene without physics: nothing to collide with.
    if (isActiveAndEnabled()) transform().setPosition(transform().position() + displacement);
    return CollisionFlags::None;
}

// Of Collider's fields a capsule gives scenes only two, as Collider declares them (the rest keep
// their defaults); no declaration picks fields out of a base's, so the list is written out.
void CharacterController::reflectFields(std::vector<FieldInfo>& out) {
    std::vector<FieldInfo> collider;
    Collider::reflectFields(collider);
    auto inherited = [&](std::string_view name) {
        for (const FieldInfo& field : collider)
            if (field.name == name) out.push_back(field);
    };
    using detail::declareField;
    inherited("center");
    declareField(out, "radius", radius, false, above(0, kMaxWorldExtent));
    declareField(out, "height_", height_, false, above(0, kMaxWorldExtent));
    declareField(out, "stepOffset", stepOffset, false, within(0, kMaxWorldExtent));
    declareField(out, "slopeLimit", slopeLimit, false, within(0, 90)); // degrees
    declareField(out, "skinWidth", skinWidth, false, within(kMinSkinWidth, kMaxSkinWidth));
    inherited("contactOffset");
}

void CharacterController::checkFields(std::vector<FieldProblem>& out) const {
    if (gameObject().get<CharacterController>() != this)
        out.push_back({"", "a second CharacterController on one object: it has one capsule"});
    if (gameObject().get<Rigidbody>())
        out.push_back({"", "a CharacterController moves its object itself: a Rigidbody beside it "
                           "would move it too"});
}

} // namespace hf
