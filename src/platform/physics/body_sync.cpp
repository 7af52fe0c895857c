// Keeps each rigid body's Bullet twin in step with its component and object: the compound of its
// solid colliders, its kind (dynamic, kinematic, switched off), its pose, velocity and impulses.
#include "platform/physics/detail/physics_world_impl.h"

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

namespace hf::detail {

namespace {

// Part poses inside a body are compared with a tolerance: a body's pose read back through its
// transform differs from Bullet's in the last bits.
bool nearlySame(const btTransform& a, const btTransform& b) {
    constexpr btScalar kTolerance = 1e-5f;
    // Squared lengths are compared with the squared tolerance, which spares a square root; the
    // basis rows below are tested the same way.
    if ((a.getOrigin() - b.getOrigin()).length2() > kTolerance * kTolerance) return false;
    const btMatrix3x3& m = a.getBasis();
    const btMatrix3x3& n = b.getBasis();
    for (int i = 0; i < 3; ++i)
        if ((m[i] - n[i]).length2() > kTolerance * kTolerance) return false;
    return true;
}

// Bullet scales velocity by (1 - d)^dt each step; drag divides it by (1 + drag * dt).
btScalar bulletDamping(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 1 and dt 0.02 the divisor is 1.02,
    // so d = 1 - 1.02^-50, about 0.628, and Bullet's 0.372^0.02 gives back 1 / 1.02.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

} // namespace

// Compares the component, transform and next parts with what the record remembers, then either
// rebuilds the body or adjusts it in place, and last hands over mass, gravity, drag, velocity and
// impulse. With `stepping` false a pending impulse stays on the component for a later call, while
// a velocity that was set is passed on at once.
void PhysicsWorldImpl::updateBody(BodyRecord& record, bool stepping) {
    Rigidbody& rigidbody = *record.rigidbody;
    // The Bullet body and its compound are kept for reuse. Clearing inWorld is what makes the next
    // active call count as a change of kind, so it rebuilds the parts and starts from the
    // transform.
    if (!record.active) {
        if (record.inWorld) world_.removeRigidBody(record.body.get());
        record.inWorld = false;
        record.parts.clear();
        record.partShapes.clear();
        rigidbody.velocity_ = rigidbody.angularVelocity_ = rigidbody.pendingImpulse_ = Vec3(0.0f);
        rigidbody.velocitySet_ = false;
        rigidbody.sleeping_ = false;
        return;
    }
    if (!record.body) {
        // Mass and shape are placeholders: rebuildBody supplies both before the body is added to
        // the world.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, nullptr);
        info.m_friction = 0.6f;
        record.body = std::make_unique<btRigidBody>(info);
        record.body->setUserIndex(kBodyLink);
        // Bullet holds the record's address from here on, so the record must not move in memory
        // while the body lives.
        record.body->setUserPointer(&record);
        // Without this flag, adding the body to the world would overwrite the gravity set per body
        // with the world's own.
        record.body->setFlags(record.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    btRigidBody& body = *record.body;
    Transform& t = rigidbody.transform();
    // An unchanged count means the pose last seen: sleeping bodies read no transform.
    const std::uint64_t moves = t.changeCount();
    const bool transformMoved = moves != record.seenMoves;
    const Vec3 position = transformMoved ? t.position() : record.seenPosition;
    const Quat rotation = transformMoved ? t.rotation() : record.seenRotation;
    const bool kinematic = rigidbody.isKinematic();
    // A body without solid parts, or with collisions off, still stays in the world and moves; it
    // is put in kOffGroup, for which rebuildBody uses an empty mask.
    const int group = (!rigidbody.detectCollisions() || record.nextParts.empty()) ? kOffGroup
                      : kinematic                                                 ? kKinematicGroup
                                                                                  : kDynamicGroup;
    // A part's shape and material change only in its full update, which marks the body.
    bool partsChanged = record.nextParts != record.parts;
    // The same colliders may have had their shapes replaced, and the compound would then still
    // point at the old ones. Hence the shape pointers are compared even when the part lists are
    // equal.
    for (std::size_t i = 0; record.partsMoved && !partsChanged && i < record.parts.size(); ++i)
        partsChanged = record.parts[i]->built.shape.get() != record.partShapes[i];
    const bool kindChanged = !record.inWorld || kinematic != record.kinematic;
    const bool scriptMoved = position != record.seenPosition || rotation != record.seenRotation;

    // The body collides as its first solid collider says.
    const ColliderRecord* first = record.nextParts.empty() ? nullptr : record.nextParts.front();
    const int layer = first ? first->layer : 0;
    const int collidesWith = first ? first->collidesWith : Collider::kAllLayers;
    if (first && (record.partsMoved || partsChanged)) {
        body.setFriction(first->friction);
        body.setRestitution(first->restitution);
    }
    // Bullet takes the group and mask when a body is added, so a new group needs a removal and a
    // fresh add, not an update in place.
    if (kindChanged || partsChanged || group != record.group || layer != record.layer ||
        collidesWith != record.collidesWith) {
        record.layer = layer;
        record.collidesWith = collidesWith;
        rebuildBody(record, toBt(position, rotation), group, kindChanged, scriptMoved);
    } else if (transformMoved || record.partsMoved) {
        const btTransform pose = toBt(position, rotation);
        const btTransform inverse = pose.inverse();
        bool partsMoved = false;
        for (std::size_t i = 0; i < record.parts.size(); ++i) {
            const ColliderRecord& part = *record.parts[i];
            // A collider on the body's own object is placed from its scaled centre, with no world
            // pose involved. One on another object is brought into the body's space: with the body
            // at x = 10 and the part at x = 12, both unrotated, the local x is 2.
            btTransform local = &part.collider->gameObject() == &rigidbody.gameObject()
                                    ? btTransform(btQuaternion::getIdentity(),
                                                  toBt(part.collider->center * t.lossyScale())) *
                                          part.built.offset
                                    : inverse * part.pose;
            if (nearlySame(local, record.compound->getChildTransform(int(i)))) continue;
            // The false puts off the compound's bounds, which are recalculated once after the
            // loop.
            record.compound->updateChildTransform(int(i), local, false);
            partsMoved = true;
        }
        if (partsMoved) {
            record.compound->recalculateLocalAabb();
            touchesKnown_ = false; // a sleeping body's contacts may no longer be its shape's
        }
        if (kinematic && !(pose == body.getWorldTransform())) {
            // The interpolation pose stays: Bullet takes the kinematic velocity from the change.
            // A kinematic body wakes only when forced.
            body.setWorldTransform(pose);
            body.activate(true);
            partsMoved = true;
        } else if (!kinematic && scriptMoved) {
            // A moved dynamic body keeps its velocity. Setting the interpolation pose too keeps
            // the jump from being read as motion, and waking it lets a sleeping body fall from its
            // new place.
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            body.activate();
            partsMoved = true;
        }
        // By now partsMoved also covers a move of the whole body. Refreshing the broadphase box
        // lets queries made before the next step find it where it stands.
        if (partsMoved) world_.updateSingleAabb(&body);
    }
    record.seenPosition = position;
    record.seenRotation = rotation;
    record.seenMoves = moves;

    if (!kinematic) {
        // After a rebuild the recorded mass already matches, so this runs for a mass changed on
        // its own.
        if (rigidbody.mass() != record.mass) {
            btVector3 inertia(0, 0, 0);
            if (!record.parts.empty())
                record.compound->calculateLocalInertia(rigidbody.mass(), inertia);
            body.setMassProps(rigidbody.mass(), inertia);
            body.updateInertiaTensor();
            record.mass = rigidbody.mass();
        }
        if (rigidbody.useGravity() != record.useGravity) {
            body.setGravity(btVector3(0, rigidbody.useGravity() ? kGravity : 0.0f, 0));
            record.useGravity = rigidbody.useGravity();
        }
        // rebuildBody leaves damping alone, so a drag changed while the body was kinematic is
        // still seen as different here once it turns dynamic.
        if (rigidbody.drag() != record.drag || rigidbody.angularDrag() != record.angularDrag) {
            const float dt = scene_.engine().time().fixedDeltaTime;
            body.setDamping(bulletDamping(rigidbody.drag(), dt),
                            bulletDamping(rigidbody.angularDrag(), dt));
            record.drag = rigidbody.drag();
            record.angularDrag = rigidbody.angularDrag();
        }
        if (rigidbody.velocitySet_) {
            body.setLinearVelocity(toBt(rigidbody.velocity_));
            body.setAngularVelocity(toBt(rigidbody.angularVelocity_));
            body.activate();
        }
        // Applied after the velocity so that it adds to it: a 2 kg body set to 1 m/s with a
        // pending impulse of 6 leaves at 4 m/s along the same line.
        if (stepping && rigidbody.pendingImpulse_ != Vec3(0.0f)) {
            body.applyCentralImpulse(toBt(rigidbody.pendingImpulse_));
            body.activate();
        }
    }
    // Cleared for kinematic bodies too, so requests made to one are dropped and do not fire when
    // it later becomes dynamic.
    rigidbody.velocitySet_ = false;
    if (stepping) rigidbody.pendingImpulse_ = Vec3(0.0f);
}

// Takes the body out of the world, gives it a new compound made from nextParts, sets mass and
// flags for its kind, and adds it back. updateBody must have created record.body first. Pose and
// velocity are reset on a change of kind; otherwise a dynamic body no script has moved keeps
// Bullet's own.
void PhysicsWorldImpl::rebuildBody(
    BodyRecord& record, const btTransform& pose, int group, bool kindChanged, bool scriptMoved) {
    Rigidbody& rigidbody = *record.rigidbody;
    btRigidBody& body = *record.body;
    if (record.inWorld) world_.removeRigidBody(&body);
    record.inWorld = false;
    touchesKnown_ = false;

    auto compound = std::make_unique<btCompoundShape>(false, int(record.nextParts.size()));
    const btTransform inverse = pose.inverse();
    record.partShapes.clear();
    for (const ColliderRecord* part : record.nextParts) {
        btTransform local =
            &part->collider->gameObject() == &rigidbody.gameObject()
                ? btTransform(btQuaternion::getIdentity(),
                              toBt(part->collider->center * rigidbody.transform().lossyScale())) *
                      part->built.offset
                : inverse * part->pose;
        // The compound does not own its child shapes; they belong to the collider records and must
        // outlive their use here.
        compound->addChildShape(local, part->built.shape.get());
        record.partShapes.push_back(part->built.shape.get());
    }
    record.parts = record.nextParts;
    body.setCollisionShape(compound.get());
    // The body already points at the new compound, and the old one is kept alive in retired_
    // instead of being destroyed on the spot.
    if (record.compound) retired_.push_back(std::move(record.compound));
    record.compound = std::move(compound);

    const bool kinematic = rigidbody.isKinematic();
    const int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                   btCollisionObject::CF_STATIC_OBJECT);
    // Flags after the mass: Bullet marks a body of mass 0 static, which a kinematic one is not.
    if (kinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        record.mass = 0.0f;
    } else {
        btVector3 inertia(0, 0, 0);
        if (!record.parts.empty())
            record.compound->calculateLocalInertia(rigidbody.mass(), inertia);
        body.setMassProps(rigidbody.mass(), inertia);
        body.setCollisionFlags(flags);
        record.mass = rigidbody.mass();
    }
    body.updateInertiaTensor();
    record.useGravity = rigidbody.useGravity();
    // Set after the mass, because Bullet turns this acceleration into a force using the body's
    // mass.
    body.setGravity(btVector3(0, !kinematic && record.useGravity ? kGravity : 0.0f, 0));

    if (kindChanged) {
        // Entering the world or switching kinds: start from the transform, at rest unless a
        // velocity was set since.
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        const bool keep = !kinematic && rigidbody.velocitySet_;
        const btVector3 v = keep ? toBt(rigidbody.velocity_) : btVector3(0, 0, 0);
        const btVector3 w = keep ? toBt(rigidbody.angularVelocity_) : btVector3(0, 0, 0);
        body.setLinearVelocity(v);
        body.setAngularVelocity(w);
        body.setInterpolationLinearVelocity(v);
        body.setInterpolationAngularVelocity(w);
        body.clearForces();
        // Written back so that the component reports what the body really has, such as zero after
        // a switch to kinematic.
        rigidbody.velocity_ = toVec(v);
        rigidbody.angularVelocity_ = toVec(w);
    } else if (kinematic || scriptMoved) {
        body.setWorldTransform(pose);
        if (!kinematic) body.setInterpolationWorldTransform(pose);
    }
    if (!kinematic && !record.parts.empty()) {
        // Continuous detection for fast, thrown things, sized to the body.
        btVector3 lo, hi;
        record.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 extent = (hi - lo) * 0.5f;
        const btScalar smallest = std::min({extent.x(), extent.y(), extent.z()});
        // Half extents of 0.1, 0.2 and 0.3 give a threshold of 0.05 and a swept radius of 0.04:
        // the sweep starts once a step moves the body further than the threshold, and its sphere
        // fits inside the thinnest side.
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.4f);
    }
    record.group = group;
    const int mask = group == kOffGroup ? 0 : kinematic ? kDynamicGroup : kSolidGroups;
    world_.addRigidBody(&body, group, mask);
    body.activate(true);
    record.inWorld = true;
    record.kinematic = kinematic;
    // Read from the body, not from `pose`, since a dynamic body that was not moved has kept
    // Bullet's pose.
    record.written = body.getWorldTransform();
}

} // namespace hf::detail
