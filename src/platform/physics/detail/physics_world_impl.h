// Private: what stands behind PhysicsWorld — the Bullet world of one scene and the records that
// tie it to the scene's components. Its parts live in: physics_world.cpp (the step, write-back,
// ray casts), world_sync.cpp (records and colliders from the scene), body_sync.cpp (rigid
// bodies), ignored_pairs.cpp, contact_events.cpp (trigger and collision events) and
// character_motion.cpp (CharacterController::move).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/transform.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/detail/world_records.h"
#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <set>
#include <unordered_map>

namespace hf {
class Scene;
}

namespace hf::detail {

inline constexpr float kGravity = -9.81f;

// Whether `t` is `ancestor` or lies under it.
inline bool isUnder(const Transform& t, const Transform& ancestor) {
    for (const Transform* p = &t; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

enum class ContactKind : std::uint8_t { TriggerExit, TriggerEnter, CollisionEnter };

struct ContactEvent {
    ContactKind kind;
    PairKey pair;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0}; // towards the pair's first collider
};

// A touch as the manifold of two Bullet objects gave it after a step, and where that manifold
// stood in the dispatcher's list.
struct FoundTouch {
    ContactEvent event;
    btScalar distance;
    const btCollisionObject* hosts[2];
    const btPersistentManifold* manifold;
    int index;
};

class PhysicsWorldImpl {
public:
    explicit PhysicsWorldImpl(Scene& scene);
    PhysicsWorldImpl(const PhysicsWorldImpl&) = delete;
    PhysicsWorldImpl& operator=(const PhysicsWorldImpl&) = delete;
    ~PhysicsWorldImpl();

    void fixedStep();
    void sync() { sync(false); }
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance);
    void ignoreCollision(Collider& a, Collider& b, bool ignore);
    bool isIgnoring(const Collider& a, const Collider& b) const;
    CollisionFlags moveCharacter(CharacterController& controller, Vec3 displacement);

    // For the bench and tests: Bullet's own counts.
    int bulletObjectCount() const { return world_.getNumCollisionObjects(); }

private:
    struct AppliedIgnore {
        PairKey pair;
        const btCollisionObject* first;
        const btCollisionObject* second;
    };

    // world_sync.cpp, body_sync.cpp, ignored_pairs.cpp
    void sync(bool stepping);
    bool sceneChanged() const;
    void scan();
    void prune();
    void updateCollider(ColliderRecord& record);
    BodyRecord* bodyAbove(const Transform& transform) const;
    // Where the collider's shape is by its object's transform (world scale given).
    btTransform poseFromTransform(const ColliderRecord& record, Vec3 scale) const;
    void placeStandalone(ColliderRecord& record, const btTransform& pose);
    void updateBody(BodyRecord& body, bool stepping);
    void rebuildBody(
        BodyRecord& body, const btTransform& pose, int group, bool kindChanged, bool scriptMoved);
    void applyIgnores();
    void updatePassThrough(ColliderRecord& character);
    void forgetLostPairs();
    void logProblem(ColliderRecord& record, const std::string& why);
    void wakeAround(const btCollisionObject& object);

    // physics_world.cpp
    void writeBack();
    ColliderRecord* colliderOf(const btCollisionObject* object, int part) const;
    // The one collider that every part of `object` is; null for a body of several.
    ColliderRecord* soleColliderOf(const btCollisionObject* object) const;
    ColliderRecord* findRecord(std::uint64_t id) const;
    const btCollisionObject* hostOf(const ColliderRecord& record) const;
    btTransform worldPoseOf(const ColliderRecord& record) const;

    // contact_events.cpp
    void findTriggerPairs(std::vector<PairKey>& out);
    void testTrigger(ColliderRecord& trigger, bool partly, std::vector<PairKey>& out);
    void testAgainstTriggers(ColliderRecord& record, std::vector<PairKey>& out);
    bool overlaps(const ColliderRecord& trigger, const ColliderRecord& other);
    void markMoved(ColliderRecord& record);
    // True when the touches are those of the last step (and `out` is left empty).
    bool findTouches(std::vector<ContactEvent>& out);
    bool stillAtStep(const btCollisionObject& object) const;
    bool within(const ColliderRecord& a, const ColliderRecord& b, float distance);
    void gatherEvents(std::vector<ContactEvent>& out);
    void dispatch(const std::vector<ContactEvent>& events);
    void
    deliverSide(ColliderRecord& self, ColliderRecord& other, const ContactEvent& event, bool first);
    void deliverTo(GameObject& object,
                   Collider& other,
                   ContactKind kind,
                   const Vec3& velocity,
                   const Vec3& point,
                   const Vec3& normal);

    Scene& scene_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};

    // In the order the world first saw them (scene order), ids rising along each list.
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::unordered_map<const Collider*, ColliderRecord*> colliderIndex_;
    std::unordered_map<const GameObject*, BodyRecord*> bodyByObject_; // the first body of each
    std::vector<std::pair<const GameObject*, std::size_t>> seen_; // objects and component counts
    std::uint64_t seenGeneration_ = ~std::uint64_t(0);            // the scene's at the last look
    std::uint64_t nextId_ = 1;
    bool hasCharacters_ = false;
    bool lostPairs_ = false; // a collider stopped taking part since the last sync
    float maxContactOffset_ = 0.0f;
    bool ridingTriggers_ = false; // some trigger rides on a body (as at the last sync)

    std::vector<std::unique_ptr<btCollisionShape>> retired_; // freed at the end of a sync
    std::vector<BuiltShape> retiredBuilt_;

    std::set<PairKey> ignored_;
    std::vector<AppliedIgnore> applied_;

    std::vector<PairKey> overlapping_; // trigger pairs after the last step, sorted
    // The colliders marked triggerDirty; while `triggersKnown`, only their pairs are tested again.
    std::vector<ColliderRecord*> triggerDirty_;
    bool triggersKnown_ = false;
    std::vector<PairKey> touching_; // solid pairs after the last step, sorted
    // The touches of the last step before sorting, and whether they still hold for the objects
    // that have neither moved nor woken since (cleared when Bullet may have dropped a manifold
    // the world would not see).
    std::vector<FoundTouch> lastTouches_;
    bool touchesKnown_ = false;
};

} // namespace hf::detail
