// Keeps the Bullet world in step with the scene: records for new components, none for destroyed
// ones, who takes part in what, shapes, and static and kinematic poses from the transforms.
#include "platform/physics/detail/physics_world_impl.h"

#include "platform/core/engine.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

namespace hf::detail {

namespace {

// Called for the broadphase entries that a searched box overlaps. The upcast gives null for plain
// collision objects, so statics, triggers and characters are passed over and only dynamic bodies
// wake.
struct WakeCallback final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (auto* body = btRigidBody::upcast(object); body && !body->isStaticOrKinematicObject())
            body->activate();
        return true;
    }
};

// The inputs of a box, sphere or capsule into `in`, the body above as `body` gives it; false for
// any other collider, which always takes the full update.
bool inputsOf(const ColliderRecord& record, const BodyRecord* body, ColliderInputs& in) {
    const Collider& collider = *record.collider;
    if (record.character) return false;
    switch (record.type) {
    case ColliderType::Box:
        in.dims = static_cast<const BoxCollider&>(collider).size;
        break;
    case ColliderType::Sphere:
        in.dims.x = static_cast<const SphereCollider&>(collider).radius;
        break;
    case ColliderType::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(collider);
        in.dims = Vec3(capsule.radius, capsule.height, float(capsule.direction));
        break;
    }
    default:
        return false;
    }
    const Transform& t = record.owner->transform();
    // Stands for the whole pose, scale included, so a transform that has not moved costs one
    // comparison of counts.
    in.moves = t.changeCount();
    in.center = collider.center;
    in.contactOffset = collider.contactOffset;
    in.friction = collider.friction;
    in.restitution = collider.restitution;
    in.layer = collider.layer;
    in.collidesWith = collider.collidesWith;
    in.active = t.parent() ? record.owner->activeInHierarchy() : record.owner->activeSelf();
    in.enabled = collider.enabled();
    in.trigger = collider.isTrigger;
    // Also false without a body, where the collider may well take part: the value is there to be
    // compared with the last one, and updateCollider makes the decision.
    in.bodyTakesPart = body && body->active && body->rigidbody->detectCollisions();
    return true;
}

} // namespace

// The order matters. Dead records go before anything reads them, bodies get their `active` flag
// before the colliders look at it, and the colliders fill `nextParts` before updateBody runs.
// Ignored pairs are applied once the Bullet objects are up to date.
void PhysicsWorldImpl::sync(bool stepping) {
    // Components come and go only with a new scene generation.
    if (scene_.generation() != seenGeneration_) {
        seenGeneration_ = scene_.generation();
        // Looked for separately because sceneChanged compares only objects and component counts:
        // one component replaced by another on the same object would go unnoticed there.
        const bool dead =
            std::any_of(colliders_.begin(), colliders_.end(),
                        [](const auto& r) { return !r->alive(); }) ||
            std::any_of(bodies_.begin(), bodies_.end(), [](const auto& b) { return !b->alive(); });
        if (dead || sceneChanged()) {
            prune();
            scan();
        }
    }
    // Gathered anew from the colliders in each sync, so they also go down when a collider leaves
    // or changes.
    maxContactOffset_ = 0.0f;
    ridingTriggers_ = false;
    for (auto& body : bodies_) {
        body->active = body->rigidbody->gameObject().activeInHierarchy();
        body->nextParts.clear();
        body->partsMoved = false;
    }
    for (auto& record : colliders_) updateCollider(*record);
    for (auto& body : bodies_) updateBody(*body, stepping);
    // Done once, after all the colliders have their new roles, since a pair is judged by the roles
    // of both sides.
    if (lostPairs_) forgetLostPairs();
    lostPairs_ = false;
    if (hasCharacters_)
        for (auto& record : colliders_)
            if (record->role == Role::Character) updatePassThrough(*record);
    applyIgnores();
    // Replaced shapes are freed only here. Until the updates above have switched over, a Bullet
    // object or a body's compound may still point to them.
    retired_.clear();
    retiredBuilt_.clear();
}

// Compares the scene with the list made by the last scan, position by position. A mere change of
// order counts as a change too and costs one more scan.
bool PhysicsWorldImpl::sceneChanged() const {
    const auto& objects = scene_.objects();
    if (objects.size() != seen_.size()) return true;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (seen_[i].first != objects[i].get() ||
            seen_[i].second != objects[i]->components().size())
            return true;
    return false;
}

// Adds records only for components that have none, so existing ones keep their ids and state. The
// dead must be pruned first: colliders and bodies are recognised by address, and a new component
// at the address of a dead one would be taken for it.
void PhysicsWorldImpl::scan() {
    seen_.clear();
    // A body may have come or gone above any collider.
    for (auto& record : colliders_) record->inputsKnown = false;
    for (const auto& object : scene_.objects()) {
        seen_.emplace_back(object.get(), object->components().size());
        for (const auto& component : object->components()) {
            if (auto* collider = dynamic_cast<Collider*>(component.get())) {
                if (colliderIndex_.count(collider)) continue;
                auto record = std::make_unique<ColliderRecord>();
                record->id = nextId_++;
                record->collider = collider;
                record->owner = object.get();
                record->character = dynamic_cast<CharacterController*>(collider);
                record->type = colliderTypeOf(*collider);
                record->life = collider->lifeToken();
                colliderIndex_[collider] = record.get();
                colliders_.push_back(std::move(record));
            } else if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get())) {
                if (std::any_of(bodies_.begin(), bodies_.end(),
                                [&](const auto& b) { return b->rigidbody == rigidbody; }))
                    continue;
                auto body = std::make_unique<BodyRecord>();
                body->id = nextId_++;
                body->rigidbody = rigidbody;
                body->life = rigidbody->lifeToken();
                // With two bodies on one object the first stays the one that colliders find.
                bodyByObject_.try_emplace(object.get(), body.get());
                bodies_.push_back(std::move(body));
            }
        }
    }
    hasCharacters_ = std::any_of(colliders_.begin(), colliders_.end(),
                                 [](const auto& r) { return r->character != nullptr; });
}

// Takes dead colliders and bodies out in stages: ignore lists, Bullet objects, the pairs and lists
// that refer to records, and the records themselves last, because the earlier stages still read
// them. Must be followed by scan: `above` may still point to a dead body here, and scan clears
// `inputsKnown`, so that updateCollider looks the body up again before it uses the pointer.
void PhysicsWorldImpl::prune() {
    // An object that goes away must first leave the ignore lists of the objects that stay.
    auto survives = [](const btCollisionObject* host) {
        // The user index tells which kind of record the user pointer leads to; a cast to the wrong
        // one would read foreign memory.
        if (host->getUserIndex() == kColliderLink)
            return static_cast<const ColliderRecord*>(host->getUserPointer())->alive();
        return static_cast<const BodyRecord*>(host->getUserPointer())->alive();
    };
    std::erase_if(applied_, [&](const AppliedIgnore& a) {
        const bool first = survives(a.first), second = survives(a.second);
        if (first && second) return false;
        // Only the side that stays needs clearing: its list holds a raw pointer to the object that
        // is about to be destroyed.
        if (first)
            const_cast<btCollisionObject*>(a.first)->setIgnoreCollisionCheck(a.second, false);
        if (second)
            const_cast<btCollisionObject*>(a.second)->setIgnoreCollisionCheck(a.first, false);
        return true;
    });
    for (auto& record : colliders_) {
        if (record->alive()) continue;
        if (record->inWorld) world_.removeCollisionObject(record->object.get());
        record->inWorld = false;
        record->role = Role::None;
        if (record->body) {
            // Its shape may sit in the body's compound: rebuild that before the shape goes.
            record->body->parts.clear();
            record->body->partShapes.clear();
        }
        retiredBuilt_.push_back(std::move(record->built));
        colliderIndex_.erase(record->collider);
    }
    for (auto& body : bodies_) {
        if (body->alive()) continue;
        if (body->inWorld) world_.removeRigidBody(body->body.get());
        body->inWorld = false;
        // Colliders can outlive their body, when only the Rigidbody went, and must not keep a
        // pointer to it.
        for (auto& record : colliders_)
            if (record->body == body.get()) record->body = nullptr;
        // The Bullet body still points to its compound until its record is erased below, so the
        // compound is kept until the end of the sync.
        if (body->compound) retired_.push_back(std::move(body->compound));
        std::erase_if(bodyByObject_, [&](const auto& entry) { return entry.second == body.get(); });
    }
    forgetLostPairs();
    std::erase_if(ignored_, [&](const PairKey& key) {
        const ColliderRecord* a = findRecord(key.first);
        const ColliderRecord* b = findRecord(key.second);
        return !a || !b || !a->alive() || !b->alive();
    });
    // These are raw pointers into `colliders_`, so they have to go before the records are erased.
    std::erase_if(triggerDirty_, [](const ColliderRecord* r) { return !r->alive(); });
    triggersKnown_ = false;
    std::erase_if(colliders_, [](const auto& r) { return !r->alive(); });
    std::erase_if(bodies_, [](const auto& b) { return !b->alive(); });
}

// Has a short way and a full one. When the inputs equal those of the last full update, it only
// repeats what sync has reset: the largest contact offset, the riding trigger flag and the body's
// list of parts. Otherwise it works out the role, then the shape, then whether the Bullet object
// must leave the world, and last the pose. Meshes, terrains and characters take the full way each
// time, as inputsOf returns false for them.
void PhysicsWorldImpl::updateCollider(ColliderRecord& record) {
    // Every record is alive here: components go only with a new scene generation, and the sync
    // prunes the dead ones first.
    // The body above changes only with the scene's components (which clear `inputsKnown`) or
    // with a new parent (which moves the transform).
    ColliderInputs inputs;
    if (record.inputsKnown && inputsOf(record, record.above, inputs) && inputs == record.inputs) {
        if (record.role == Role::None) return;
        maxContactOffset_ = std::max(maxContactOffset_, record.contactOffset);
        // sync has emptied the list, so a part that did not change must still be listed again, or
        // it would be missing from its body. `partsMoved` stays as it is.
        if (record.role == Role::BodyPart) record.body->nextParts.push_back(&record);
        if (record.role == Role::Trigger && record.body) ridingTriggers_ = true;
        return;
    }
    markMoved(record);
    Collider& collider = *record.collider;
    const Transform& t = collider.transform();
    // A character never counts as part of a body, even when there is one above it.
    BodyRecord* body = record.character ? nullptr : bodyAbove(t);
    record.above = body;
    record.inputsKnown = inputsOf(record, body, record.inputs);
    bool takesPart = collider.isActiveAndEnabled() &&
                     (!body || (body->active && body->rigidbody->detectCollisions()));
    Role role = Role::None;
    // The trigger test comes before the body test, so a trigger on a body keeps a Bullet object of
    // its own and does not become one of the body's solid parts.
    if (takesPart)
        role = record.character     ? Role::Character
               : collider.isTrigger ? Role::Trigger
               : body               ? Role::BodyPart
                                    : Role::Static;

    const Vec3 scale = t.lossyScale();
    if (role != Role::None) {
        ShapeSpec shapeSpec = shapeSpecOf(collider, record.type, scale,
                                          role == Role::Trigger || role == Role::BodyPart);
        // The second condition covers a record for which nothing was built yet. A build that
        // failed leaves its reason in `problem`, so it is not tried again in every sync, only when
        // the description changes.
        if (!(shapeSpec == record.shapeSpec) ||
            (!record.built.shape && record.built.problem.empty())) {
            BuiltShape next = buildShape(collider, shapeSpec);
            record.shapeSpec = shapeSpec;
            if (!next.shape) {
                logProblem(record, next.problem);
                // The old shape is retired below and freed at the end of the sync, so an object
                // without a new one must leave the world now.
                if (record.inWorld) world_.removeCollisionObject(record.object.get());
                record.inWorld = false;
            } else {
                const bool sameType = record.built.shape && record.built.shape->getShapeType() ==
                                                                next.shape->getShapeType();
                // A cached pair algorithm fits one pair of shape types only.
                if (record.inWorld && !sameType) {
                    world_.removeCollisionObject(record.object.get());
                    record.inWorld = false;
                }
                if (record.object) record.object->setCollisionShape(next.shape.get());
                record.problemLogged = false;
            }
            retiredBuilt_.push_back(std::move(record.built));
            record.built = std::move(next);
        }
        // A collider without a shape is treated like one that is switched off, so its pairs are
        // dropped as well.
        if (!record.built.shape) role = Role::None;
    }

    const bool standalone =
        role == Role::Static || role == Role::Trigger || role == Role::Character;
    // The broadphase filters a pair once, when it forms: a new layer needs a new entry.
    const bool layersChanged =
        record.layer != collider.layer || record.collidesWith != collider.collidesWith;
    record.layer = collider.layer;
    record.collidesWith = collider.collidesWith;
    record.friction = collider.friction;
    record.restitution = collider.restitution;
    if (record.object) {
        record.object->setFriction(record.friction);
        record.object->setRestitution(record.restitution);
    }
    // Group, mask and collision flags are set only when placeStandalone adds the object, so a
    // change of role has to take it out first. A collider that became part of a body leaves as
    // well, or it would be in the world twice.
    if (record.inWorld && (!standalone || role != record.role || layersChanged)) {
        world_.removeCollisionObject(record.object.get());
        record.inWorld = false;
    }
    if (role == Role::None && record.role != Role::None) lostPairs_ = true;
    record.role = role;
    // A trigger remembers its body too, although it is not one of its parts: placeStandalone makes
    // it kinematic instead of static.
    record.body = (role == Role::BodyPart || role == Role::Trigger) ? body : nullptr;
    record.contactOffset = std::max(collider.contactOffset, 0.0f);
    if (role == Role::None) return;
    maxContactOffset_ = std::max(maxContactOffset_, record.contactOffset);
    if (role == Role::Trigger && body) ridingTriggers_ = true;

    const btTransform pose = poseFromTransform(record, scale);
    if (standalone)
        placeStandalone(record, pose);
    else {
        record.pose = pose;
        body->nextParts.push_back(&record);
        // Tells updateBody that the parts' poses or shapes may differ, which the list alone does
        // not show.
        body->partsMoved = true;
    }
}

// `center` is in the object's own frame, so it is scaled, then rotated, then added to the
// position. At (10, 0, 0) with scale 2, center (1, 0, 0) and a quarter turn about +y, the scaled
// (2, 0, 0) turns to (0, 0, -2) and the pose sits at (10, 0, -2).
btTransform PhysicsWorldImpl::poseFromTransform(const ColliderRecord& record, Vec3 scale) const {
    const Transform& t = record.collider->transform();
    const Vec3 position = t.position();
    // A character stays upright: the object's rotation turns neither its capsule nor its centre
    // offset. The numbers above would give (12, 0, 0).
    if (record.character)
        return btTransform(btQuaternion::getIdentity(),
                           toBt(position + record.collider->center * scale));
    const Quat rotation = t.rotation();
    const btTransform pose =
        toBt(position + rotation * (scale * record.collider->center), rotation);
    // Multiplied from the right, the offset is in the collider's frame and turns with it.
    return record.built.offsetSet ? pose * record.built.offset : pose;
}

// Starts at the object itself and walks up, so the nearest body wins: a collider below two nested
// bodies belongs to the inner one. An inactive body is found as well; updateCollider then keeps
// the collider out.
BodyRecord* PhysicsWorldImpl::bodyAbove(const Transform& transform) const {
    for (const Transform* t = &transform; t; t = t->parent()) {
        auto it = bodyByObject_.find(&t->gameObject());
        if (it != bodyByObject_.end()) return it->second;
    }
    return nullptr;
}

// Puts a static, trigger or character into the world, or moves the one already there. The record
// must have a built shape, which updateCollider makes sure of by setting the role to None without
// one.
void PhysicsWorldImpl::placeStandalone(ColliderRecord& record, const btTransform& pose) {
    if (!record.object) {
        record.object = std::make_unique<btCollisionObject>();
        record.object->setUserIndex(kColliderLink);
        record.object->setUserPointer(&record);
        record.object->setCollisionShape(record.built.shape.get());
        record.object->setFriction(record.friction);
        record.object->setRestitution(record.restitution);
    }
    btCollisionObject& object = *record.object;
    if (!record.inWorld) {
        // The values for a static collider, which the two branches below change for triggers and
        // characters.
        int group = kStaticGroup, mask = kDynamicGroup;
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (record.role == Role::Trigger) {
            // With an empty mask and no contact response, a trigger pushes nothing and is not
            // pushed.
            group = kTriggerGroup;
            mask = 0;
            flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                    (record.body ? btCollisionObject::CF_KINEMATIC_OBJECT
                                 : btCollisionObject::CF_STATIC_OBJECT);
        } else if (record.role == Role::Character) {
            group = kCharacterGroup;
            flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        }
        object.setCollisionFlags(flags);
        // Set before the object is added, because addCollisionObject computes the broadphase box
        // from the pose it finds.
        object.setWorldTransform(pose);
        object.setInterpolationWorldTransform(pose);
        world_.addCollisionObject(&object, group, mask);
        // Resting things skip pairs where both sleep; an awake static would cost every step.
        object.forceActivationState(ISLAND_SLEEPING);
        record.inWorld = true;
        record.pose = pose;
        // A solid that appears may overlap sleeping bodies, which would not notice it by
        // themselves; a trigger has no effect on their motion.
        if (record.role != Role::Trigger) wakeAround(object);
        touchesKnown_ = false;
        markMoved(record);
        return;
    }
    if (pose == record.pose) return;
    markMoved(record);
    object.setWorldTransform(pose);
    // wakeAround below searches with the broadphase box, so the box must be at the new pose first.
    world_.updateSingleAabb(&object);
    record.pose = pose;
    // Bullet drops the pairs it left behind only over the coming steps, asleep or not.
    touchesKnown_ = false;
    if (record.role == Role::Static) wakeAround(object);
}

// Uses the object's box as the broadphase has it now, so the object must already be added or its
// box updated. Boxes are compared, not shapes, so a body that is merely close may wake too.
void PhysicsWorldImpl::wakeAround(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    WakeCallback wake;
    broadphase_.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, wake);
}

// Called by sync when a collider has lost its role, and by prune while the dead records are still
// there. Records are looked up by id, and an id that no longer has one counts as gone.
void PhysicsWorldImpl::forgetLostPairs() {
    // A pair is kept only while both of its colliders take part; leaving is silent.
    auto gone = [this](const PairKey& key) {
        const ColliderRecord* a = findRecord(key.first);
        const ColliderRecord* b = findRecord(key.second);
        return !a || !b || !a->alive() || !b->alive() || !a->takesPart() || !b->takesPart();
    };
    std::erase_if(overlapping_, gone);
    std::erase_if(touching_, gone);
    lastTouches_.clear();
    touchesKnown_ = false;
}

// Writes once per failure, not in every sync. updateCollider clears the flag when a shape is
// built, so a collider that works again and then fails is reported anew.
void PhysicsWorldImpl::logProblem(ColliderRecord& record, const std::string& why) {
    if (record.problemLogged) return;
    record.problemLogged = true;
    scene_.engine().log().write("PHYSICS: the " + record.collider->className() + " of \"" +
                                record.collider->gameObject().id() +
                                "\" takes part in nothing: " + why);
}

} // namespace hf::detail
