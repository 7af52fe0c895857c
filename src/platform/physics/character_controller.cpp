#include "platform/physics/character_controller.h"

#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"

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

void CharacterController::reflectFields(std::vector<FieldInfo>& out) {
    detail::addField(out, "center", center);
    detail::addField(out, "radius", radius);
    detail::addField(out, "height", height_);
    detail::addField(out, "stepOffset", stepOffset);
    detail::addField(out, "slopeLimit", slopeLimit);
    detail::addField(out, "skinWidth", skinWidth);
    detail::addField(out, "contactOffset", contactOffset);
}

void CharacterController::onLoaded() {
    radius = std::max(radius, 1e-3f);
    setHeight(height_);
    stepOffset = std::max(stepOffset, 0.0f);
    slopeLimit = std::clamp(slopeLimit, 0.0f, 90.0f);
    skinWidth = std::max(skinWidth, 1e-3f);
}

} // namespace hf
