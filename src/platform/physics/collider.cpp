/*
 * Finds the rigid body a collider belongs to, and reports or clamps a capsule axis outside 0 to 2.
 */
#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <string>

namespace hf {

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object, so a body there wins over a parent's.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* body = t->gameObject().get<Rigidbody>()) return body;
    return nullptr;
}

void CapsuleCollider::checkFields(std::vector<FieldProblem>& out) const {
    if (direction < 0 || direction > 2)
        out.push_back(
            {"direction", "expected 0 (X), 1 (Y) or 2 (Z), got " + std::to_string(direction)});
}

void CapsuleCollider::onLoaded() { direction = std::clamp(direction, 0, 2); }

} // namespace hf
