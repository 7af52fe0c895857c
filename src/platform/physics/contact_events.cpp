// Trigger and collision events: after each step the pairs that overlap (triggers, decided on the
// shapes' real distance) and touch (solid pairs, from Bullet's contact manifolds) are compared
// with the previous step's, and the differences go to the scripts of both sides.
#include "platform/physics/detail/physics_world_impl.h"

#include "platform/core/game_object.h"
#include "platform/physics/collision.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/rigidbody.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <iterator>

namespace hf::detail {

namespace {

// A solid pair touches when Bullet keeps a contact point closer than this.
constexpr btScalar kTouchDistance = 0.01f;

// Keeps the smallest distance that a closest-points query reports.
struct NearestResult final : btManifoldResult {
    NearestResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
        : btManifoldResult(a, b) {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        nearest = std::min(nearest, depth);
    }
    btScalar nearest = BT_LARGE_FLOAT;
};

struct Candidates final : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Colliders of one body or object never pair, nor a character controller with the colliders
// on its own rig (the camera probe riding on the player).
bool sameOwner(const ColliderRecord& a, const ColliderRecord& b) {
    if ((a.body && a.body == b.body) || &a.collider->gameObject() == &b.collider->gameObject())
        return true;
    return (a.character && isUnder(b.collider->transform(), a.collider->transform())) ||
           (b.character && isUnder(a.collider->transform(), b.collider->transform()));
}

} // namespace

bool PhysicsWorldImpl::within(const ColliderRecord& a, const ColliderRecord& b, float distance) {
    const btTransform poseA = worldPoseOf(a), poseB = worldPoseOf(b);
    btCollisionObjectWrapper wa(nullptr, a.built.shape.get(), hostOf(a), poseA, -1, -1);
    btCollisionObjectWrapper wb(nullptr, b.built.shape.get(), hostOf(b), poseB, -1, -1);
    btCollisionAlgorithm* algorithm =
        dispatcher_.findAlgorithm(&wa, &wb, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (!algorithm) return false;
    NearestResult result(&wa, &wb);
    result.m_closestPointDistanceThreshold = distance;
    algorithm->processCollision(&wa, &wb, world_.getDispatchInfo(), &result);
    algorithm->~btCollisionAlgorithm();
    dispatcher_.freeCollisionAlgorithm(algorithm);
    return result.nearest < distance;
}

void PhysicsWorldImpl::markMoved(ColliderRecord& record) {
    if (record.triggerDirty) return;
    record.triggerDirty = true;
    triggerDirty_.push_back(&record);
}

bool PhysicsWorldImpl::overlaps(const ColliderRecord& trigger, const ColliderRecord& other) {
    if (!trigger.moving() && !other.moving()) return false;
    if (sameOwner(trigger, other)) return false;
    if (!layersMeet(trigger, other)) return false;
    if (!ignored_.empty() && ignored_.count(pairOf(trigger.id, other.id))) return false;
    return within(trigger, other, trigger.contactOffset + other.contactOffset);
}

void PhysicsWorldImpl::testTrigger(ColliderRecord& trigger,
                                   bool partly,
                                   std::vector<PairKey>& out) {
    btVector3 lo, hi;
    trigger.built.shape->getAabb(trigger.pose, lo, hi);
    const btScalar reach = trigger.contactOffset + maxContactOffset_ + 0.01f;
    const btVector3 grow(reach, reach, reach);
    Candidates candidates;
    broadphase_.aabbTest(lo - grow, hi + grow, candidates);
    std::vector<ColliderRecord*> others;
    for (const btCollisionObject* object : candidates.found) {
        others.clear();
        if (object->getUserIndex() == kColliderLink)
            others.push_back(static_cast<ColliderRecord*>(object->getUserPointer()));
        else if (object->getUserIndex() == kBodyLink)
            for (ColliderRecord* part :
                 static_cast<const BodyRecord*>(object->getUserPointer())->parts)
                others.push_back(part);
        for (ColliderRecord* other : others) {
            if (other == &trigger || !other->takesPart()) continue;
            // Two triggers: the one with the lower id tests the pair (this one, when only it is
            // tested again).
            if (other->role == Role::Trigger && other->id < trigger.id) {
                if (partly && !other->triggerDirty && overlaps(*other, trigger))
                    out.push_back(pairOf(trigger.id, other->id));
                continue;
            }
            if (overlaps(trigger, *other)) out.push_back(pairOf(trigger.id, other->id));
        }
    }
}

void PhysicsWorldImpl::testAgainstTriggers(ColliderRecord& record, std::vector<PairKey>& out) {
    const btCollisionObject* host = hostOf(record);
    const auto* proxy =
        host ? static_cast<const btDbvtProxy*>(host->getBroadphaseHandle()) : nullptr;
    if (!proxy) return;
    // Every unchanged trigger whose own test would find this collider's object, and then that
    // test. The search is wide enough for the widest trigger's reach.
    const btDbvtVolume& volume = proxy->leaf->volume;
    const btScalar widest = 2.0f * maxContactOffset_ + 0.01f;
    const btVector3 margin(widest, widest, widest);
    Candidates candidates;
    broadphase_.aabbTest(volume.Mins() - margin, volume.Maxs() + margin, candidates);
    for (const btCollisionObject* object : candidates.found) {
        if (object->getUserIndex() != kColliderLink) continue;
        auto& trigger = *static_cast<ColliderRecord*>(object->getUserPointer());
        if (trigger.role != Role::Trigger || !trigger.inWorld || trigger.triggerDirty) continue;
        btVector3 lo, hi;
        trigger.built.shape->getAabb(trigger.pose, lo, hi);
        const btScalar reach = trigger.contactOffset + maxContactOffset_ + 0.01f;
        const btVector3 grow(reach, reach, reach);
        if (!Intersect(volume, btDbvtVolume::FromMM(lo - grow, hi + grow))) continue;
        if (overlaps(trigger, record)) out.push_back(pairOf(trigger.id, record.id));
    }
}

void PhysicsWorldImpl::findTriggerPairs(std::vector<PairKey>& out) {
    if (!triggersKnown_) {
        for (auto& owned : colliders_)
            if (owned->role == Role::Trigger && owned->inWorld) testTrigger(*owned, false, out);
    } else {
        // Pairs of two colliders that have not changed stay as they were; those of a collider
        // that moved or changed are tested again from its side.
        for (const PairKey& key : overlapping_) {
            const ColliderRecord* a = findRecord(key.first);
            const ColliderRecord* b = findRecord(key.second);
            if (a && b && !a->triggerDirty && !b->triggerDirty) out.push_back(key);
        }
        for (ColliderRecord* record : triggerDirty_) {
            if (record->role == Role::Trigger) {
                if (record->inWorld) testTrigger(*record, true, out);
            } else if (record->takesPart()) {
                testAgainstTriggers(*record, out);
            }
        }
    }
    triggersKnown_ = true;
    for (ColliderRecord* record : triggerDirty_) record->triggerDirty = false;
    triggerDirty_.clear();
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

bool PhysicsWorldImpl::stillAtStep(const btCollisionObject& object) const {
    if (object.isActive()) return false;
    if (object.getUserIndex() == kColliderLink) {
        const auto* record = static_cast<const ColliderRecord*>(object.getUserPointer());
        return record->role == Role::Static && record->inWorld;
    }
    if (object.getUserIndex() == kBodyLink) {
        const auto* body = static_cast<const BodyRecord*>(object.getUserPointer());
        return body->inWorld && !body->awakeAtStep;
    }
    return false;
}

bool PhysicsWorldImpl::findTouches(std::vector<ContactEvent>& out) {
    std::vector<FoundTouch> touches;
    touches.reserve(lastTouches_.size());
    const bool reuse = touchesKnown_;
    // Whether the pair of `a` and `b` may report a touch.
    auto counts = [this](const ColliderRecord* a, const ColliderRecord* b) {
        if (!a || !b || a == b || !a->solid() || !b->solid() || sameOwner(*a, *b)) return false;
        if (!(a->body && a->body->dynamic()) && !(b->body && b->body->dynamic())) return false;
        return ignored_.empty() || !ignored_.count(pairOf(a->id, b->id));
    };
    // The points of one manifold mostly belong to one pair: keep its deepest.
    auto add = [&touches](const ColliderRecord& a, const ColliderRecord& b,
                          const btManifoldPoint& point, const btPersistentManifold* manifold,
                          int index) {
        const PairKey key = pairOf(a.id, b.id);
        if (!touches.empty() && touches.back().event.pair == key &&
            !(point.getDistance() < touches.back().distance))
            return;
        // Bullet's normal points from body 1 towards body 0.
        const btVector3 normal =
            key.first == a.id ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        const FoundTouch touch{
            {ContactKind::CollisionEnter, key, point.getPositionWorldOnB(), normal},
            point.getDistance(),
            {manifold->getBody0(), manifold->getBody1()},
            manifold,
            index};
        if (!touches.empty() && touches.back().event.pair == key)
            touches.back() = touch;
        else
            touches.push_back(touch);
    };
    const int count = dispatcher_.getNumManifolds();
    btPersistentManifold* const* manifolds = dispatcher_.getInternalManifoldPointer();
    bool skipped = false;
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold& manifold = *manifolds[i];
        const int points = manifold.getNumContacts();
        if (points == 0) continue;
        if (reuse && stillAtStep(*manifold.getBody0()) && stillAtStep(*manifold.getBody1())) {
            skipped = true;
            continue;
        }
        // Two objects of one collider each (the common case) make one pair for all the points:
        // it is tested once, and only the deepest point is kept.
        const ColliderRecord* soleA = soleColliderOf(manifold.getBody0());
        const ColliderRecord* soleB = soleColliderOf(manifold.getBody1());
        if (soleA && soleB) {
            int deepest = -1;
            for (int j = 0; j < points; ++j) {
                const btScalar distance = manifold.getContactPoint(j).getDistance();
                if (distance <= kTouchDistance &&
                    (deepest < 0 || distance < manifold.getContactPoint(deepest).getDistance()))
                    deepest = j;
            }
            if (deepest >= 0 && counts(soleA, soleB))
                add(*soleA, *soleB, manifold.getContactPoint(deepest), &manifold, i);
            continue;
        }
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            if (point.getDistance() > kTouchDistance) continue;
            const ColliderRecord* a = colliderOf(manifold.getBody0(), point.m_index0);
            const ColliderRecord* b = colliderOf(manifold.getBody1(), point.m_index1);
            if (counts(a, b)) add(*a, *b, point, &manifold, i);
        }
    }
    // Bullet reads no manifold between two objects that were asleep (or static) through the
    // step: the touches they gave the last step stand, and resting heaps cost nothing. One that
    // Bullet dropped meanwhile (its pair's bounds parted) is no longer where the last step found
    // it: then everything is read again.
    if (skipped)
        for (const FoundTouch& touch : lastTouches_) {
            if (!stillAtStep(*touch.hosts[0]) || !stillAtStep(*touch.hosts[1])) continue;
            if (touch.index >= count || manifolds[touch.index] != touch.manifold ||
                touch.manifold->getBody0() != touch.hosts[0] ||
                touch.manifold->getBody1() != touch.hosts[1]) {
                touchesKnown_ = false;
                return findTouches(out);
            }
            if (ignored_.empty() || !ignored_.count(touch.event.pair)) touches.push_back(touch);
        }
    // All carried over and none dropped: the very touches of the last step.
    const bool same = reuse && touches.size() == lastTouches_.size() &&
                      std::equal(touches.begin(), touches.end(), lastTouches_.begin(),
                                 [](const FoundTouch& x, const FoundTouch& y) {
                                     return x.event.pair == y.event.pair;
                                 });
    touchesKnown_ = true;
    if (same) return true;
    std::sort(touches.begin(), touches.end(), [](const FoundTouch& x, const FoundTouch& y) {
        return x.event.pair != y.event.pair ? x.event.pair < y.event.pair : x.distance < y.distance;
    });
    for (const FoundTouch& t : touches)
        if (out.empty() || out.back().pair != t.event.pair) out.push_back(t.event);
    lastTouches_ = std::move(touches);
    return false;
}

void PhysicsWorldImpl::gatherEvents(std::vector<ContactEvent>& out) {
    std::vector<PairKey> overlapping;
    findTriggerPairs(overlapping);
    std::vector<PairKey> changed;
    std::set_difference(overlapping_.begin(), overlapping_.end(), overlapping.begin(),
                        overlapping.end(), std::back_inserter(changed));
    for (const PairKey& key : changed) out.push_back({ContactKind::TriggerExit, key});
    changed.clear();
    std::set_difference(overlapping.begin(), overlapping.end(), overlapping_.begin(),
                        overlapping_.end(), std::back_inserter(changed));
    for (const PairKey& key : changed) out.push_back({ContactKind::TriggerEnter, key});
    overlapping_ = std::move(overlapping);

    std::vector<ContactEvent> touches;
    if (findTouches(touches)) return; // nothing new, nothing gone
    std::vector<PairKey> touching;
    touching.reserve(touches.size());
    for (const ContactEvent& touch : touches) {
        touching.push_back(touch.pair);
        if (!std::binary_search(touching_.begin(), touching_.end(), touch.pair))
            out.push_back(touch);
    }
    touching_ = std::move(touching);
}

void PhysicsWorldImpl::dispatch(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& event : events) {
        // Looked up again for each side: a callback may change the scene (and so the records).
        for (bool first : {true, false}) {
            ColliderRecord* self = findRecord(first ? event.pair.first : event.pair.second);
            ColliderRecord* other = findRecord(first ? event.pair.second : event.pair.first);
            // A side that a callback switched off hears and causes nothing more.
            if (self && other && self->alive() && other->alive() &&
                self->collider->isActiveAndEnabled() && other->collider->isActiveAndEnabled())
                deliverSide(*self, *other, event, first);
        }
    }
}

void PhysicsWorldImpl::deliverSide(ColliderRecord& self,
                                   ColliderRecord& other,
                                   const ContactEvent& event,
                                   bool first) {
    auto velocityOf = [](const ColliderRecord& r) {
        return r.body && r.body->inWorld ? r.body->preStepVelocity : Vec3(0.0f);
    };
    const Vec3 relative = velocityOf(self) - velocityOf(other);
    const Vec3 point = toVec(event.point);
    const Vec3 normal = toVec(first ? event.normal : -event.normal);
    Ref<Collider> selfRef(self.collider), otherRef(other.collider);
    Ref<GameObject> bodyObject(self.body ? &self.body->rigidbody->gameObject() : nullptr);
    GameObject& own = self.collider->gameObject();
    deliverTo(own, *otherRef, event.kind, relative, point, normal);
    if (bodyObject && bodyObject.get() != &own && otherRef && selfRef)
        deliverTo(*bodyObject, *otherRef, event.kind, relative, point, normal);
}

namespace {
void call(Behaviour& script,
          Collider& other,
          ContactKind kind,
          const Vec3& velocity,
          const Vec3& point,
          const Vec3& normal) {
    switch (kind) {
    case ContactKind::TriggerEnter:
        script.onTriggerEnter(other);
        break;
    case ContactKind::TriggerExit:
        script.onTriggerExit(other);
        break;
    case ContactKind::CollisionEnter: {
        Collision collision(other, velocity, point, normal);
        script.onCollisionEnter(collision);
        break;
    }
    }
}
} // namespace

void PhysicsWorldImpl::deliverTo(GameObject& object,
                                 Collider& other,
                                 ContactKind kind,
                                 const Vec3& velocity,
                                 const Vec3& point,
                                 const Vec3& normal) {
    if (!object.activeInHierarchy()) return;
    const auto life = object.lifeToken();
    Ref<Collider> otherRef(&other);
    // Index loop: a callback may add components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        auto* script = dynamic_cast<Behaviour*>(object.components()[i].get());
        if (!script || !script->enabled()) continue;
        if (!script->started()) {
            // Its start() fetches what the callback needs; it may also switch things off.
            script->ensureStarted();
            if (life.expired() || !object.activeInHierarchy() || !otherRef) return;
            if (!script->enabled()) continue;
        }
        call(*script, other, kind, velocity, point, normal);
        if (life.expired() || !object.activeInHierarchy() || !otherRef) return;
    }
}

} // namespace hf::detail
