#include "platform/physics/collider.h"

#include "platform/core/field_checks.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <string>

namespace hf {

namespace {
// Trigger contacts begin this far apart at most; anything wider is a unit mistake.
constexpr float kMaxContactOffset = 10.0f;
// Friction coefficients past this are a unit mistake; everything already sticks well below it.
constexpr float kMaxFriction = 10.0f;
} // namespace

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* body = t->gameObject().get<Rigidbody>()) return body;
    return nullptr;
}

void Collider::reflectFields(std::vector<FieldInfo>& out) {
    detail::addField(out, "isTrigger", isTrigger);
    detail::addField(out, "center", center);
    detail::addField(out, "contactOffset", contactOffset);
    detail::addField(out, "friction", friction);
    detail::addField(out, "restitution", restitution);
    detail::addField(out, "layer", layer);
    detail::addField(out, "collidesWith", collidesWith);
}

void Collider::checkFields(std::vector<FieldProblem>& out) const {
    checkRange(out, "center", center, -kMaxWorldExtent, kMaxWorldExtent);
    checkRange(out, "contactOffset", contactOffset, 0.0f, kMaxContactOffset);
    checkRange(out, "friction", friction, 0.0f, kMaxFriction);
    checkRange(out, "restitution", restitution, 0.0f, 1.0f);
    if (layer < 0 || layer >= kLayerCount)
        out.push_back({"layer", "expected a layer from 0 to " + std::to_string(kLayerCount - 1) +
                                    ", got " + std::to_string(layer)});
    if (collidesWith < 0 || collidesWith > kAllLayers)
        out.push_back({"collidesWith", "expected a mask of layer bits from 0 to " +
                                           std::to_string(kAllLayers) + ", got " +
                                           std::to_string(collidesWith)});
}

void BoxCollider::checkFields(std::vector<FieldProblem>& out) const {
    Collider::checkFields(out);
    checkPositive(out, "size", size, kMaxWorldExtent);
}

void SphereCollider::checkFields(std::vector<FieldProblem>& out) const {
    Collider::checkFields(out);
    checkPositive(out, "radius", radius, kMaxWorldExtent);
}

void CapsuleCollider::checkFields(std::vector<FieldProblem>& out) const {
    Collider::checkFields(out);
    checkPositive(out, "radius", radius, kMaxWorldExtent);
    checkPositive(out, "height", height, kMaxWorldExtent);
    if (direction < 0 || direction > 2)
        out.push_back(
            {"direction", "expected 0 (X), 1 (Y) or 2 (Z), got " + std::to_string(direction)});
}

void BoxCollider::reflectFields(std::vector<FieldInfo>& out) {
    Collider::reflectFields(out);
    detail::addField(out, "size", size);
}

void SphereCollider::reflectFields(std::vector<FieldInfo>& out) {
    Collider::reflectFields(out);
    detail::addField(out, "radius", radius);
}

void CapsuleCollider::reflectFields(std::vector<FieldInfo>& out) {
    Collider::reflectFields(out);
    detail::addField(out, "radius", radius);
    detail::addField(out, "height", height);
    detail::addField(out, "direction", direction);
}

void CapsuleCollider::onLoaded() { direction = std::clamp(direction, 0, 2); }

} // namespace hf
