#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>

namespace hf {

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* body = t->gameObject().get<Rigidbody>()) return body;
    return nullptr;
}

void Collider::reflectFields(std::vector<FieldInfo>& out) {
    detail::addField(out, "isTrigger", isTrigger);
    detail::addField(out, "center", center);
    detail::addField(out, "contactOffset", contactOffset);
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
