// Colliders: the shapes with which a scene object takes part in physics. A solid collider blocks
// bodies, character controllers and ray casts; a trigger (isTrigger) blocks nothing and reports
// overlaps instead (Behaviour::onTriggerEnter / onTriggerExit). A collider belongs to the rigid
// body on its own object or on its nearest parent (attachedRigidbody()) and moves with it; without
// one it is static and follows its object's transform when a script moves it.
//
// Sizes are in the object's local units: the object's world scale applies (a sphere takes the
// largest scale axis). `center` is in the object's local frame. The physics world reads these
// fields at every step and query, so scripts change them directly (col->contactOffset = 0.5f).
// A disabled collider, or one on an inactive object, takes part in nothing.
//
// contactOffset widens trigger contacts: a pair with a trigger begins to overlap when the real
// distance between the two shapes is below the sum of their offsets (0.01 each by default, so
// shapes just touching count). It does not change how solid shapes collide.
//
// Material: friction (0 to 10, Coulomb) and restitution (0 to 1, bounciness) of the surface; of
// two touching colliders the frictions multiply, and so do the restitutions (a bounce needs both
// surfaces springy). The colliders of one rigid body share its first solid collider's material.
//
// Layers: each collider sits on one layer (0 to 15) and `collidesWith` holds the bit (1 << layer)
// of each layer it meets. Two colliders collide, or report a trigger overlap, only when each one's
// collidesWith holds the other's layer. A rigid body filters by its first solid collider's layer.
// Ray casts and a character controller's own moves do not read layers.
#pragma once

#include "platform/core/component.h"
#include "platform/core/field_checks.h"

namespace hf {

class Rigidbody;

class Collider : public Component {
public:
    static constexpr int kLayerCount = 16;
    static constexpr int kAllLayers = (1 << kLayerCount) - 1;
    // Trigger contacts begin this far apart at most; anything wider is a unit mistake.
    static constexpr float kMaxContactOffset = 10.0f;
    // Friction coefficients past this are a unit mistake; everything already sticks well below it.
    static constexpr float kMaxFriction = 10.0f;

    FIELDS((bool, isTrigger, false),
           (Vec3, center, Vec3(0.0f), within(-kMaxWorldExtent, kMaxWorldExtent)),
           (float, contactOffset, 0.01f, within(0, kMaxContactOffset)),
           (float, friction, 0.6f, within(0, kMaxFriction)),
           (float, restitution, 0.0f, within(0, 1)),
           (int, layer, 0, within(0, kLayerCount - 1)),
           (int,
            collidesWith,
            kAllLayers,
            within(0, kAllLayers))) // the bit 1 << layer of each layer it meets

    // Whether the two colliders' layers let them meet.
    static bool layersMeet(int layerA, int maskA, int layerB, int maskB) {
        return (maskA >> layerB & 1) != 0 && (maskB >> layerA & 1) != 0;
    }

    // The body on this object or the nearest parent that has one; null for a static collider.
    Rigidbody* attachedRigidbody() const;

protected:
    Collider() = default;
};

class BoxCollider final : public Collider {
public:
    MORE_FIELDS(Collider, (Vec3, size, Vec3(1.0f), above(0, kMaxWorldExtent)))
};

class SphereCollider final : public Collider {
public:
    MORE_FIELDS(Collider, (float, radius, 0.5f, above(0, kMaxWorldExtent)))
};

// `height` is the whole length, caps included; `direction` is the axis: 0 = X, 1 = Y, 2 = Z.
class CapsuleCollider final : public Collider {
public:
    MORE_FIELDS(Collider,
                (float, radius, 0.5f, above(0, kMaxWorldExtent)),
                (float, height, 2.0f, above(0, kMaxWorldExtent)),
                (int, direction, 1))
    // The axis's own words, which a plain range would not give.
    void checkFields(std::vector<FieldProblem>& out) const override;
    void onLoaded() override;
};

} // namespace hf
