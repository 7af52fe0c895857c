/*
 * Forwards each lookup to the other side's collider, defined here because the header only
 * forward-declares Collider.
 */
#include "platform/physics/collision.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace hf {

GameObject& Collision::gameObject() const { return other_->gameObject(); }
Transform& Collision::transform() const { return other_->transform(); }
// Asked afresh on each call, unlike the stored relativeVelocity_.
Rigidbody* Collision::rigidbody() const { return other_->attachedRigidbody(); }

} // namespace hf
