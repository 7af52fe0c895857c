// PhysicsWorld: the physics of one scene (a scene system). Every fixed step it brings its copy of
// the scene's colliders, bodies and controllers up to date (new components join, objects that are
// inactive and disabled colliders take part in nothing, static and kinematic poses come from the
// transforms), runs one step of 0.02 s with gravity (0, -9.81, 0), writes the poses of dynamic
// bodies into their transforms, and then reports what began and ended, in this order: trigger
// exits, trigger enters, collision enters.
//
// Triggers: a pair where at least one collider is a trigger and at least one belongs to a moving
// body (rigid body, kinematic or not, or a character controller) enters once when the shapes
// begin to overlap (their real distance below the sum of contact offsets) and exits once when
// they stop. Collisions: two solid colliders where at least one is on a dynamic body, once when
// they begin to touch. Colliders of one body, or of one object, never pair with each other, nor
// does a character controller with the colliders on its own object's children (its camera probe).
// Each side's callback goes to the enabled scripts on that collider's object, and on its body's
// object when that is another one; a script that has not started yet is started first and gets
// it at once, in the same step. A collider that stops taking part (its object deactivated, the
// collider disabled, its body's detectCollisions off) leaves its pairs silently; taking part again
// inside a trigger enters on the next step. Callbacks run after the step, from a list; they may
// deactivate things.
//
// Ray casts see solid colliders (character controllers included) at their current poses. They do
// not see triggers, so trigger zones and the camera probe never block a line of sight, and a ray
// that starts inside a collider does not see that collider.
#pragma once

#include "platform/core/math.h"
#include "platform/core/scene_system.h"

#include <memory>
#include <optional>

namespace hf {

class Collider;
class GameObject;
class Rigidbody;
class Scene;

namespace detail {
class PhysicsWorldImpl;
}

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* object = nullptr;   // the collider's object
    Rigidbody* rigidbody = nullptr; // the collider's body, null when static
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld final : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void fixedStep() override;

    // The first solid collider along the ray within `maxDistance`; `direction` need not be a unit
    // vector. Nothing for a zero direction or a distance that is not positive.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance);

    // Ignored pairs (both ways) neither collide nor report anything, and a character controller
    // passes through the colliders it ignores. Bullet ignores whole bodies: when one side is a
    // body with several colliders, the other side passes through all of them.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool isIgnoringCollision(Collider& a, Collider& b) const;

    // Brings the world up to date with the scene now; steps and queries do this themselves.
    void sync();

    // The physics folder's own way in (CharacterController::move); not for scripts.
    detail::PhysicsWorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<detail::PhysicsWorldImpl> impl_;
};

} // namespace hf
