// Private: the physics world's record of each collider and body of the scene, and the Bullet
// objects that stand for them.
//
// A static collider, a trigger (static or on a body) and a character controller each have a
// Bullet object of their own. The solid colliders of a rigid body are the children of one compound
// shape on the body's btRigidBody, in `parts` order. Triggers sit in the broadphase with an empty
// mask: Bullet never pairs them, the world tests them itself after each step.
#pragma once

#include "platform/physics/detail/shape_factory.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace hf {
class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
} // namespace hf

namespace hf::detail {

// Broadphase groups. Masks: static and kinematic things and characters meet dynamic bodies only;
// dynamic bodies meet every solid group; triggers and switched-off bodies meet nothing.
enum Group : int {
    kStaticGroup = 1,
    kDynamicGroup = 2,
    kKinematicGroup = 4,
    kCharacterGroup = 8,
    kTriggerGroup = 16,
    kOffGroup = 32,
};
constexpr int kSolidGroups = kStaticGroup | kDynamicGroup | kKinematicGroup | kCharacterGroup;

// What a Bullet object's user index says its user pointer is.
enum Link : int { kColliderLink = 1, kBodyLink = 2 };

enum class Role : std::uint8_t { None, Static, Trigger, BodyPart, Character };

struct BodyRecord;

// All that the record of a box, sphere or capsule depends on besides its body. While they stay the
// same from one sync to the next, the record needs no work: the level's hundreds of static
// colliders, and the parts of sleeping bodies, cost a comparison each per step.
struct ColliderInputs {
    std::uint64_t moves = 0; // the transform's change count
    Vec3 center{0.0f};
    Vec3 dims{0.0f}; // box: size; sphere: x = radius; capsule: x = radius, y = height, z = axis
    float contactOffset = 0.0f, friction = 0.0f, restitution = 0.0f;
    int layer = 0, collidesWith = 0;
    bool active = false, enabled = false, trigger = false;
    bool bodyTakesPart = false; // the body above is active and detects collisions
    friend bool operator==(const ColliderInputs&, const ColliderInputs&) = default;
};

struct ColliderRecord {
    // What every sync reads, together at the front.
    ColliderInputs inputs;    // as at the last full update, when `inputsKnown`
    bool inputsKnown = false; // cleared when the scene's components change
    Role role = Role::None;
    ColliderType type = ColliderType::Other;
    // Changed (moved, reshaped, switched) since the last trigger test.
    bool triggerDirty = false;
    float contactOffset = 0.0f;
    Collider* collider = nullptr;
    GameObject* owner = nullptr; // the collider's object
    CharacterController* character = nullptr;
    BodyRecord* body = nullptr;  // the body it moves with: its parts and triggers on it
    BodyRecord* above = nullptr; // the body above it at the last full update

    std::uint64_t id = 0;
    std::weak_ptr<void> life;
    ShapeSpec shapeSpec;
    BuiltShape built;
    std::unique_ptr<btCollisionObject> object; // statics, triggers and characters
    bool inWorld = false;
    btTransform pose = btTransform::getIdentity(); // world pose of the shape
    bool problemLogged = false;
    // As the collider gave them at the last sync.
    int layer = 0;
    int collidesWith = 0;
    float friction = 0.0f;
    float restitution = 0.0f;

    // Characters: the objects their sweeps pass through, and where the last move left them.
    std::vector<const btCollisionObject*> passThrough;
    btVector3 moveEnd{0, 0, 0};
    bool hasMoved = false;

    bool alive() const { return !life.expired(); }
    bool takesPart() const { return role != Role::None; }
    bool moving() const { return body != nullptr || character != nullptr; }
    bool solid() const {
        return role == Role::Static || role == Role::BodyPart || role == Role::Character;
    }
};

struct BodyRecord {
    std::uint64_t id = 0;
    Rigidbody* rigidbody = nullptr;
    std::weak_ptr<void> life;

    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRecord*> parts;
    std::vector<const btCollisionShape*> partShapes; // what the compound was built from
    std::vector<ColliderRecord*> nextParts;          // gathered during a sync
    bool active = false;                             // its object is active in the hierarchy
    bool inWorld = false;
    bool kinematic = false;
    int group = 0;
    float mass = 0.0f;
    bool useGravity = true;
    float drag = -1.0f, angularDrag = -1.0f; // as last given to Bullet
    int layer = 0, collidesWith = 0;         // its first part's, as last given to Bullet

    // The object's pose as the world last read or wrote it: a difference is a script's move.
    Vec3 seenPosition{0.0f};
    Quat seenRotation{1, 0, 0, 0};
    std::uint64_t seenMoves = ~std::uint64_t(0); // the transform's change count then
    bool partsMoved = false;                     // a part's pose was found anew during this sync
    btTransform written = btTransform::getIdentity();
    Vec3 preStepVelocity{0.0f};
    bool awakeAtStep = false; // Bullet's activation as the last step began

    bool alive() const { return !life.expired(); }
    bool dynamic() const { return inWorld && !kinematic; }
};

// Whether two colliders' layers let them collide or overlap.
inline bool layersMeet(const ColliderRecord& a, const ColliderRecord& b) {
    return (a.collidesWith >> b.layer & 1) != 0 && (b.collidesWith >> a.layer & 1) != 0;
}

// A pair of records by id, lower id first.
using PairKey = std::pair<std::uint64_t, std::uint64_t>;
inline PairKey pairOf(std::uint64_t a, std::uint64_t b) {
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

} // namespace hf::detail
