// Rigidbody: makes its object (and the colliders on it and on its children) a moving body.
//
// Dynamic (isKinematic false): gravity (0, -9.81, 0) and collisions move it, and after every fixed
// step the world writes its pose into the object's transform. A script that sets the transform of
// a dynamic body moves the body there (its velocity is kept).
// Kinematic: the body follows its object's transform (parent included) and pushes dynamic bodies
// out of its way; it never moves by itself. Its velocity() is the speed the transform moved at.
// detectCollisions off: its colliders take part in nothing (no collisions, triggers or rays); a
// dynamic body still falls.
//
// Switching kinds works at any time: dynamic → kinematic keeps the pose; kinematic → dynamic
// starts at rest unless setVelocity is called after the switch. The object's origin is the centre
// of mass. The Rigidbody's own enabled flag is not read; deactivate the object to take the body
// out of the world (it comes back at rest).
#pragma once

#include "platform/core/component.h"

namespace hf {

namespace detail {
class PhysicsWorldImpl;
}

class Rigidbody final : public Component {
public:
    float mass() const { return mass_; }
    // Kept above a tiny minimum.
    void setMass(float mass);
    // Linear and angular drag: each fixed step divides the speed by 1 + drag × step time.
    float drag() const { return drag_; }
    void setDrag(float drag) { drag_ = drag < 0.0f ? 0.0f : drag; }
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag) { angularDrag_ = drag < 0.0f ? 0.0f : drag; }
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use) { useGravity_ = use; }
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    bool detectCollisions() const { return detectCollisions_; }
    void setDetectCollisions(bool detect) { detectCollisions_ = detect; }

    // World units per second, as the last fixed step left it.
    Vec3 velocity() const { return velocity_; }
    // Takes effect at once for the next step; ignored while kinematic.
    void setVelocity(Vec3 velocity);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(Vec3 velocity);
    // An instantaneous push: the velocity changes by impulse / mass at the next fixed step, and a
    // sleeping body wakes. Ignored when the body is kinematic at that step.
    void addImpulse(Vec3 impulse) { pendingImpulse_ += impulse; }
    // True while the body rests and the world skips it.
    bool isSleeping() const { return sleeping_; }

    // Refuses a second Rigidbody on one object (a CharacterController refuses one beside it).
    void checkFields(std::vector<FieldProblem>& out) const override;

private:
    friend class detail::PhysicsWorldImpl;

    static constexpr float kMinMass = 1e-4f;
    // A thousand tonnes: past that, the contacts with the game's lighter bodies stop converging.
    static constexpr float kMaxMass = 1e6f;
    // Past this a body stops dead within one step anyway.
    static constexpr float kMaxDrag = 1e3f;

    FIELDS((float, mass_, 1.0f, within(kMinMass, kMaxMass)),
           (float, drag_, 0.0f, within(0, kMaxDrag)),
           (float, angularDrag_, 0.05f, within(0, kMaxDrag)),
           (bool, useGravity_, true),
           (bool, isKinematic_, false),
           (bool, detectCollisions_, true))

    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    Vec3 pendingImpulse_{0.0f};
    bool velocitySet_ = false;
    bool sleeping_ = false;
};

} // namespace hf
