// Pairs of colliders that ignore each other: Bullet skips the pair (and empties the contacts it
// had), the event tests skip it, and a character controller's sweeps pass through it.
#include "platform/physics/detail/physics_world_impl.h"

#include "platform/core/game_object.h"

#include <algorithm>

namespace hf::detail {

// Runs a sync first so that colliders added since the last one have records to look up. A collider
// still without a record, or the same collider given twice, changes nothing. The pair is stored by
// record ids, lower first, so ids 7 and 3 give the key {3, 7} whichever way round the caller names
// them.
void PhysicsWorldImpl::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    sync(false);
    auto ia = colliderIndex_.find(&a), ib = colliderIndex_.find(&b);
    if (ia == colliderIndex_.end() || ib == colliderIndex_.end() || ia->second == ib->second)
        return;
    const PairKey key = pairOf(ia->second->id, ib->second->id);
    if (ignore) {
        ignored_.insert(key);
        // An ignored pair stops at once and says nothing.
        std::erase(overlapping_, key);
        std::erase(touching_, key);
    } else {
        ignored_.erase(key);
    }
    touchesKnown_ = false;
    triggersKnown_ = false;
    applyIgnores();
    for (auto& record : colliders_)
        if (record->role == Role::Character) updatePassThrough(*record);
}

// Reads the records as they stand, with no sync: a collider that has no record counts as ignoring
// nothing.
bool PhysicsWorldImpl::isIgnoring(const Collider& a, const Collider& b) const {
    auto ia = colliderIndex_.find(&a), ib = colliderIndex_.find(&b);
    if (ia == colliderIndex_.end() || ib == colliderIndex_.end()) return false;
    return ignored_.count(pairOf(ia->second->id, ib->second->id)) != 0;
}

// Works out which ignores Bullet should hold now and hands it just the difference from `applied_`.
// Bullet ignores between whole objects, so each pair of colliders is translated to the objects
// that host them; two parts of one body share a host and need no entry.
void PhysicsWorldImpl::applyIgnores() {
    std::vector<AppliedIgnore> wanted;
    for (const PairKey& key : ignored_) {
        const ColliderRecord* a = findRecord(key.first);
        const ColliderRecord* b = findRecord(key.second);
        // The pair stays in `ignored_` even when a side is gone or takes no part, so a later call
        // applies it once both take part.
        if (!a || !b || !a->takesPart() || !b->takesPart()) continue;
        const btCollisionObject* ha = hostOf(*a);
        const btCollisionObject* hb = hostOf(*b);
        if (ha && hb && ha != hb) wanted.push_back({key, ha, hb});
    }
    auto same = [](const AppliedIgnore& x, const AppliedIgnore& y) {
        return x.pair == y.pair && x.first == y.first && x.second == y.second;
    };
    for (const AppliedIgnore& a : applied_)
        if (std::none_of(wanted.begin(), wanted.end(), [&](const auto& w) { return same(a, w); })) {
            // Bullet's ignore list belongs to the object it is set on, so both sides are told.
            // Both are then woken, because Bullet tests no contacts between two sleeping objects.
            const_cast<btCollisionObject*>(a.first)->setIgnoreCollisionCheck(a.second, false);
            const_cast<btCollisionObject*>(a.second)->setIgnoreCollisionCheck(a.first, false);
            const_cast<btCollisionObject*>(a.first)->activate();
            const_cast<btCollisionObject*>(a.second)->activate();
            touchesKnown_ = false;
        }
    for (const AppliedIgnore& w : wanted) {
        if (std::any_of(applied_.begin(), applied_.end(),
                        [&](const auto& a) { return same(a, w); }))
            continue;
        auto* first = const_cast<btCollisionObject*>(w.first);
        auto* second = const_cast<btCollisionObject*>(w.second);
        first->setIgnoreCollisionCheck(second, true);
        second->setIgnoreCollisionCheck(first, true);
        touchesKnown_ = false;
        // Contacts already made would still push: empty them.
        if (first->getBroadphaseHandle() && second->getBroadphaseHandle())
            if (btBroadphasePair* pair = broadphase_.getOverlappingPairCache()->findPair(
                    first->getBroadphaseHandle(), second->getBroadphaseHandle());
                pair && pair->m_algorithm) {
                btManifoldArray manifolds;
                // A compound's algorithm holds others for its children, so one pair can yield
                // several manifolds.
                pair->m_algorithm->getAllContactManifolds(manifolds);
                for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
            }
    }
    applied_ = std::move(wanted);
}

// Rebuilds from nothing the list of solid objects this character's sweeps pass through: those it
// ignores and those `isUnder` finds below its own transform. Several parts of one body share a
// host, so the host is looked for before it is added.
void PhysicsWorldImpl::updatePassThrough(ColliderRecord& character) {
    character.passThrough.clear();
    if (!character.takesPart()) return;
    const Transform& self = character.collider->transform();
    for (const auto& other : colliders_) {
        if (other.get() == &character || !other->takesPart() || !other->solid()) continue;
        if (!ignored_.count(pairOf(character.id, other->id)) &&
            !isUnder(other->collider->transform(), self))
            continue;
        const btCollisionObject* host = hostOf(*other);
        if (host && std::find(character.passThrough.begin(), character.passThrough.end(), host) ==
                        character.passThrough.end())
            character.passThrough.push_back(host);
    }
}

} // namespace hf::detail
