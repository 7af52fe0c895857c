/*
 * Runs a scene's physics on Bullet and answers ray queries. PhysicsWorld only forwards to
 * PhysicsWorldImpl, which does the work. A fixed step brings the records in line with the scene,
 * lets Bullet step, writes velocities and poses back, and then gathers and dispatches events; the
 * write-back comes first so that those tests see the poses after the step. Bullet objects lead
 * back to their records through the user index and user pointer, on which the layer filter and the
 * collider lookups depend.
 */
#include "platform/physics/physics_world.h"

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

namespace hf {

PhysicsWorld::PhysicsWorld(Scene& scene)
    : impl_(std::make_unique<detail::PhysicsWorldImpl>(scene)) {}
// Defined here, where PhysicsWorldImpl is a complete type, as deleting it through the unique_ptr
// requires.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep() { impl_->fixedStep(); }
std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance) {
    return impl_->raycast(origin, direction, maxDistance);
}
void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    impl_->ignoreCollision(a, b, ignore);
}
bool PhysicsWorld::isIgnoringCollision(Collider& a, Collider& b) const {
    return impl_->isIgnoring(a, b);
}
void PhysicsWorld::sync() { impl_->sync(); }

namespace detail {

namespace {

// The ray callback: solid colliders only, and the collider part a compound hit came from.
struct SolidRay final : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    // The child index of the compound hit, or -1 when the hit object is no compound.
    int part = -1;
    // Goes by group alone, so layers do not matter to a ray. The solid groups make up the mask 15;
    // a trigger (16) or a switched-off body (32) shares no bit with it and is passed over.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (proxy->m_collisionFilterGroup & kSolidGroups) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool inWorld) override {
        // For a compound's child Bullet sets the shape part to -1 and puts the child index where
        // the triangle index goes. A hit on a triangle mesh carries a real shape part, so its
        // triangle number is not taken for a child.
        part = result.m_localShapeInfo && result.m_localShapeInfo->m_shapePart == -1
                   ? result.m_localShapeInfo->m_triangleIndex
                   : -1;
        return ClosestRayResultCallback::addSingleResult(result, inWorld);
    }
};

// The layers (and the collision mask) of a Bullet object's collider or body.
std::pair<int, int> layersOf(const btCollisionObject& object) {
    // The user index must be tested before the cast, since it alone tells which record type the
    // pointer leads to. An object with neither link gets layer 0 and meets all layers.
    if (object.getUserIndex() == kColliderLink) {
        const auto* record = static_cast<const ColliderRecord*>(object.getUserPointer());
        return {record->layer, record->collidesWith};
    }
    if (object.getUserIndex() == kBodyLink) {
        const auto* record = static_cast<const BodyRecord*>(object.getUserPointer());
        return {record->layer, record->collidesWith};
    }
    return {0, Collider::kAllLayers};
}

// Bullet's group test first, then the colliders' layers. It holds no state, so every world
// shares the one below.
struct LayerFilter final : btOverlapFilterCallback {
    // Each side's mask must accept the other's group. Triggers, with their empty mask, fail here
    // before any record is read.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
            (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
            return false;
        const auto [layerA, maskA] = layersOf(*static_cast<btCollisionObject*>(a->m_clientObject));
        const auto [layerB, maskB] = layersOf(*static_cast<btCollisionObject*>(b->m_clientObject));
        return Collider::layersMeet(layerA, maskA, layerB, maskB);
    }
};

} // namespace

PhysicsWorldImpl::PhysicsWorldImpl(Scene& scene) : scene_(scene) {
    // Bullet keeps only the pointer, so the filter has to outlive every world that uses it.
    static LayerFilter layerFilter;
    world_.getPairCache()->setOverlapFilterCallback(&layerFilter);
    world_.setGravity(btVector3(0, kGravity, 0));
    // Static things are updated by hand when they move (see placeStandalone).
    world_.setForceUpdateAllAabbs(false);
}

// Bullet's world holds plain pointers to objects that the records own, so each one is taken out
// while it still exists.
PhysicsWorldImpl::~PhysicsWorldImpl() {
    for (auto& record : colliders_)
        if (record->inWorld) world_.removeCollisionObject(record->object.get());
    for (auto& body : bodies_)
        if (body->inWorld) world_.removeRigidBody(body->body.get());
}

void PhysicsWorldImpl::fixedStep() {
    const float dt = scene_.engine().time().fixedDeltaTime;
    sync(true);
    for (auto& body : bodies_) {
        // Taken after the sync and before the step, because contacts change the velocity and the
        // step can put a body to sleep or wake it.
        body->awakeAtStep = body->inWorld && body->body->isActive();
        if (body->inWorld) body->preStepVelocity = toVec(body->body->getLinearVelocity());
    }
    // With 0 substeps Bullet takes a single step of exactly dt and keeps no leftover time. A dt of
    // zero skips the step, but the write-back and the events still run.
    if (dt > 0.0f) world_.stepSimulation(dt, 0, dt);
    writeBack();
    std::vector<ContactEvent> events;
    gatherEvents(events);
    dispatch(events);
}

// Velocities and the sleeping flag are copied for each body in the world, poses just for the
// dynamic ones: a kinematic body is led by its transform, not the other way round.
void PhysicsWorldImpl::writeBack() {
    for (auto& record : bodies_) {
        if (!record->inWorld) continue;
        btRigidBody& body = *record->body;
        Rigidbody& rigidbody = *record->rigidbody;
        rigidbody.velocity_ = toVec(body.getLinearVelocity());
        rigidbody.angularVelocity_ = toVec(body.getAngularVelocity());
        rigidbody.sleeping_ = !body.isActive();
        if (record->kinematic) continue;
        const btTransform& pose = body.getWorldTransform();
        // A body that did not move, such as a sleeping one, leaves its transform and change count
        // untouched.
        if (pose == record->written) continue;
        Transform& t = rigidbody.transform();
        t.setPosition(toVec(pose.getOrigin()));
        t.setRotation(toQuat(pose.getRotation()));
        // Read back from the transform and not taken from Bullet's pose, because the conversion
        // can round. Any difference from these values would pass for a script's move at the next
        // sync.
        record->seenPosition = t.position();
        record->seenRotation = t.rotation();
        record->seenMoves = t.changeCount();
        record->written = pose;
        for (ColliderRecord* part : record->parts) markMoved(*part);
    }
    // Triggers riding on dynamic bodies follow them now, before the trigger tests.
    if (ridingTriggers_)
        for (auto& record : colliders_)
            if (record->role == Role::Trigger && record->body && record->body->dynamic())
                placeStandalone(*record, poseFromTransform(
                                             *record, record->collider->transform().lossyScale()));
}

std::optional<RaycastHit>
PhysicsWorldImpl::raycast(Vec3 origin, Vec3 direction, float maxDistance) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN fails as well. One NaN or infinite coordinate is
    // enough to make the sum not finite.
    if (!(maxDistance > 0.0f) || !(length > 1e-12f) || !std::isfinite(length) ||
        !std::isfinite(origin.x + origin.y + origin.z))
        return std::nullopt;
    sync(false);
    const Vec3 unit = direction / length;
    // The direction's length does not matter: (0, 0, 2) with a maxDistance of 10 ends 10 units
    // along z. The cap turns an infinite maxDistance into an end point Bullet can work with.
    const float reach = std::min(maxDistance, 1.0e6f);
    const btVector3 from = toBt(origin), to = toBt(origin + unit * reach);
    SolidRay ray(from, to);
    world_.rayTest(from, to, ray);
    if (!ray.hasHit()) return std::nullopt;
    ColliderRecord* record = colliderOf(ray.m_collisionObject, ray.part);
    if (!record || !record->alive()) return std::nullopt;
    RaycastHit hit;
    hit.collider = record->collider;
    hit.object = &record->collider->gameObject();
    hit.rigidbody = record->body ? record->body->rigidbody : nullptr;
    hit.point = toVec(ray.m_hitPointWorld);
    Vec3 normal = toVec(ray.m_hitNormalWorld);
    const float n = glm::length(normal);
    normal = n > 0.0f ? normal / n : -unit;
    // Triangles are hit from either side; the normal faces the ray.
    hit.normal = glm::dot(normal, unit) > 0.0f ? -normal : normal;
    // The fraction runs along the capped ray: 0.25 of a reach of 40 is a distance of 10.
    hit.distance = ray.m_closestHitFraction * reach;
    return hit;
}

// `part` is an index into the body's parts, which match the compound's children in order. One out
// of range, or -1, falls back to the first part; a body without parts gives null.
ColliderRecord* PhysicsWorldImpl::colliderOf(const btCollisionObject* object, int part) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderLink)
        return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyLink) return nullptr;
    const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
    if (body->parts.empty()) return nullptr;
    return body->parts[part >= 0 && part < int(body->parts.size()) ? part : 0];
}

// Unlike `colliderOf`, this does not guess: a body with several parts gives null. `object` must
// not be null.
ColliderRecord* PhysicsWorldImpl::soleColliderOf(const btCollisionObject* object) const {
    if (object->getUserIndex() == kColliderLink)
        return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyLink) return nullptr;
    const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
    return body->parts.size() == 1 ? body->parts.front() : nullptr;
}

// A binary search, so `colliders_` must stay sorted by rising id.
ColliderRecord* PhysicsWorldImpl::findRecord(std::uint64_t id) const {
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), id,
                               [](const auto& r, std::uint64_t v) { return r->id < v; });
    return it != colliders_.end() && (*it)->id == id ? it->get() : nullptr;
}

// The parts of a body all share its btRigidBody; statics, triggers and characters have their own
// object.
const btCollisionObject* PhysicsWorldImpl::hostOf(const ColliderRecord& record) const {
    switch (record.role) {
    case Role::None:
        return nullptr;
    case Role::BodyPart:
        return record.body ? record.body->body.get() : nullptr;
    default:
        return record.object.get();
    }
}

// A body part's pose is worked out from where Bullet has the body now, times the child's place in
// the compound. Other records, and a part not found in its body's list, give their stored pose.
btTransform PhysicsWorldImpl::worldPoseOf(const ColliderRecord& record) const {
    if (record.role != Role::BodyPart || !record.body) return record.pose;
    const BodyRecord& body = *record.body;
    for (std::size_t i = 0; i < body.parts.size(); ++i)
        if (body.parts[i] == &record)
            return body.body->getWorldTransform() * body.compound->getChildTransform(int(i));
    return record.pose;
}

} // namespace detail
} // namespace hf
