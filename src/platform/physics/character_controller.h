// CharacterController: an upright capsule moved by scripts with move(displacement), colliding and
// sliding: it slides along walls, stops on the ground, climbs steps up to stepOffset high and
// refuses slopes steeper than slopeLimit degrees (it slides back down them instead). It is also a
// collider: rays hit it, it counts as a moving body for triggers, and the tag that trigger zones
// test is its object's tag. It never ends a move inside geometry and never passes through a wall,
// however long the move.
//
// move() shifts the object's transform at once (its world position; rotation is left alone), and
// the controller's own pose follows its transform even when a script sets that (a teleport). It
// meets other colliders where the last fixed step or query (a ray cast) left them. The capsule
// keeps `skinWidth` clear of what it touches. Triggers, bodies whose detectCollisions
// is off, colliders on its own object and children, and pairs set with
// PhysicsWorld::ignoreCollision never block it. Dynamic bodies block it; it does not push them.
//
// `height` is the whole capsule, caps included, and `center` its middle in the object's frame
// (scaled by the object's scale, not turned by its rotation: the capsule stays upright).
// setHeight works at any time: the capsule grows or shrinks about `center`, so a shorter one hangs
// in the air until moved down. The radius takes the larger of the X and Z scales.
#pragma once

#include "platform/physics/collider.h"

#include <cstdint>

namespace hf {

namespace detail {
class PhysicsWorldImpl;
}

// What a move ran into; a set of bits.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(std::uint8_t(a) | std::uint8_t(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(std::uint8_t(a) & std::uint8_t(b));
}
constexpr bool has(CollisionFlags set, CollisionFlags flag) { return (set & flag) == flag; }

class CharacterController final : public Collider {
public:
    float radius = 0.5f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f; // degrees
    float skinWidth = 0.02f;

    // The sweeps need some room between the capsule and what it touches; a skin past a unit is a
    // unit mistake.
    static constexpr float kMinSkinWidth = 1e-3f;
    static constexpr float kMaxSkinWidth = 1.0f;

    float height() const { return height_; }
    void setHeight(float height);

    // Moves by `displacement` (world units) with collisions; returns what the move touched.
    // A zero move does nothing (and keeps isGrounded). Does nothing while the controller is
    // disabled or its object inactive.
    CollisionFlags move(Vec3 displacement);
    // Whether the last move ended standing on walkable ground.
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }

    // Written out, not declared: see the definition.
    void reflectFields(std::vector<FieldInfo>& out) override;
    // Refuses a second controller on one object, and a Rigidbody beside it.
    void checkFields(std::vector<FieldProblem>& out) const override;

private:
    friend class detail::PhysicsWorldImpl;

    float height_ = 2.0f;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
};

} // namespace hf
