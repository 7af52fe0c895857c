/*
 * Moves an upright capsule through a Bullet world by sweeping it ahead of itself and stopping
 * short of what it meets. moveCharacter refreshes the collider's record, derives the settings and
 * hands the start centre to CharacterMotion::move. That walks the level part in pieces, applies
 * the vertical part, then pushes the capsule out of any remaining overlap. The passes share
 * flags_, which gathers contacts, and grounded_, which decides whether the next piece may step.
 * The result goes back to the transform, the Bullet object and the record, where the next call
 * compares against it.
 */
#include "platform/physics/detail/character_motion.h"

#include "platform/core/transform.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/physics_world_impl.h"

#include <algorithm>
#include <cmath>

namespace hf::detail {

namespace {

// Shorter moves count as none, which also keeps the divisions by length away from zero.
constexpr btScalar kMinMove = 1e-6f;
constexpr int kSlideSteps = 4;
constexpr int kUnstickSteps = 4;
constexpr int kMeets = kStaticGroup | kDynamicGroup | kKinematicGroup | kCharacterGroup;

// A hit nearer than the skin gives a negative travel; it becomes 0, so the capsule waits rather
// than backs away. Distance 0.01 with skin 0.02 gives 0.
btScalar clampTravel(btScalar v, btScalar most) { return std::clamp(v, btScalar(0), most); }

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const CharacterMotion& motion)
        : ClosestConvexResultCallback(from, to), motion(motion) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return motion.meets(proxy); }
    const CharacterMotion& motion;
};

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const CharacterMotion& motion)
        : ClosestRayResultCallback(from, to), motion(motion) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return motion.meets(proxy); }
    const CharacterMotion& motion;
};

// The deepest overlap of the capsule, with the way out.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    explicit OverlapCallback(const CharacterMotion& motion) : motion(motion) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return motion.meets(proxy); }
    btScalar addSingleResult(btManifoldPoint& point,
                             const btCollisionObjectWrapper* a,
                             int,
                             int,
                             const btCollisionObjectWrapper*,
                             int,
                             int) override {
        // Overlaps have negative distances and depth starts at 0, so separated points are ignored
        // and -0.03 replaces -0.01.
        if (point.getDistance() >= depth) return 0;
        depth = point.getDistance();
        // Bullet's normal points from the second object towards the first.
        out = a->getCollisionObject() == &motion.self() ? point.m_normalWorldOnB
                                                        : -point.m_normalWorldOnB;
        return 0;
    }
    const CharacterMotion& motion;
    btScalar depth = 0;
    btVector3 out{0, 1, 0};
};

} // namespace

CharacterMotion::CharacterMotion(btCollisionWorld& world,
                                 btCollisionObject& self,
                                 const btConvexShape& shape,
                                 const std::vector<const btCollisionObject*>& passThrough,
                                 MotionSettings settings)
    : world_(world), self_(self), shape_(shape), passThrough_(passThrough), settings_(settings) {}

// Stands in for Bullet's own group and mask test in the callbacks above, so collision masks play
// no part in a character's sweeps, rays and overlap tests.
bool CharacterMotion::meets(const btBroadphaseProxy* proxy) const {
    if (!(proxy->m_collisionFilterGroup & kMeets)) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != &self_ &&
           std::find(passThrough_.begin(), passThrough_.end(), object) == passThrough_.end();
}

// The level part runs first because it needs the old grounded state to step; moveVertical then
// decides that state afresh. With no vertical part, the last piece's answer stands.
MotionResult CharacterMotion::move(btVector3 center,
                                   const btVector3& displacement,
                                   bool grounded,
                                   bool unstickFirst) {
    flags_ = CollisionFlags::None;
    grounded_ = grounded;
    if (unstickFirst) center = unstick(center);
    const btVector3 level(displacement.x(), 0, displacement.z());
    const btScalar length = level.length();
    if (length > kMinMove) {
        // A level move of 1.0 with piece 0.3 becomes 4 pieces of 0.25, so each one makes its own
        // climb and drop.
        const int pieces = std::max(1, int(std::ceil(length / settings_.piece)));
        const btVector3 piece = level / btScalar(pieces);
        for (int i = 0; i < pieces; ++i) movePiece(center, piece);
    }
    if (displacement.y() != 0) moveVertical(center, displacement.y());
    center = unstick(center);
    return {center, flags_, grounded_};
}

// The distance returned is to contact itself; callers take the skin off.
CharacterMotion::Hit CharacterMotion::sweep(const btVector3& from, const btVector3& delta) const {
    Hit hit;
    const btScalar length = delta.length();
    if (length < kMinMove) return hit;
    const btVector3 to = from + delta;
    SweepCallback callback(from, to, *this);
    world_.convexSweepTest(&shape_, btTransform(btQuaternion::getIdentity(), from),
                           btTransform(btQuaternion::getIdentity(), to), callback, 0);
    if (!callback.hasHit()) return hit;
    hit.hit = true;
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = callback.m_hitPointWorld;
    // A normal too short to normalize is replaced by one facing straight back along the sweep.
    btVector3 normal = callback.m_hitNormalWorld;
    if (normal.length2() < 1e-12f)
        normal = -delta / length;
    else
        normal.normalize();
    // Triangles are met from either side: the normal faces the capsule.
    hit.normal = normal.dot(delta) > 0 ? -normal : normal;
    return hit;
}

bool CharacterMotion::walkable(const Hit& hit) const {
    // At a 45 degree limit the normal's y must reach about 0.7071; the small allowance admits a
    // slope exactly at the limit.
    if (hit.normal.y() >= settings_.minWalkableNormalY - 1e-4f) return true;
    if (hit.normal.y() <= 0.01f) return false;
    // The capsule's round bottom meets a step's edge at a slant. Just past the edge, on top, a
    // walkable surface at the edge's height says it is a step, not a slope.
    btVector3 level(hit.normal.x(), 0, hit.normal.z());
    level.normalize();
    // The probe starts 0.02 past the edge and 0.05 above it, and ends 0.05 below. The surface
    // found must lie within 0.03 of the edge's height, so ground further down does not pass for a
    // step's top.
    const btVector3 from = hit.point - level * 0.02f + btVector3(0, 0.05f, 0);
    const btVector3 to = from - btVector3(0, 0.1f, 0);
    RayCallback ray(from, to, *this);
    world_.rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    btVector3 n = ray.m_hitNormalWorld.normalized();
    if (n.y() < 0) n = -n;
    return n.y() >= settings_.minWalkableNormalY - 1e-4f &&
           std::abs(ray.m_hitPointWorld.y() - hit.point.y()) < 0.03f;
}

// Follows the level move along what it meets, for at most kSlideSteps contacts; whatever is left
// after that is dropped. Only contacts at or below the world height climbBelow may lift the
// capsule.
btVector3 CharacterMotion::slide(btVector3 position, btVector3 move, btScalar climbBelow) {
    btVector3 previous(0, 0, 0);
    for (int i = 0; i < kSlideSteps; ++i) {
        const btScalar length = move.length();
        if (length < kMinMove) break;
        const btVector3 dir = move / length;
        const Hit hit = sweep(position, dir * (length + settings_.skin));
        if (!hit.hit) {
            position += move;
            break;
        }
        // Walkable and low enough: follow its slope. Otherwise a wall, slid along level only.
        btVector3 plane = hit.normal;
        // Flattening the normal keeps a steep or too high surface from turning forward motion into
        // a climb.
        if (hit.point.y() > climbBelow || !walkable(hit)) {
            plane.setY(0);
            // The normal is practically vertical, so it gives no level direction to slide in: go
            // up to the skin and stop.
            if (plane.length2() < 1e-8f) {
                position += dir * clampTravel(hit.distance - settings_.skin, length);
                break;
            }
            plane.normalize();
            flags_ = flags_ | CollisionFlags::Sides;
        }
        // The skin is measured square to the surface, so a slanted approach must stop earlier:
        // skin 0.02 at facing 0.5 stops 0.04 before contact. The 0.1 floor caps that at ten skins
        // for grazing moves.
        const btScalar facing = std::max(-dir.dot(plane), btScalar(0.1f));
        const btScalar travel = clampTravel(hit.distance - settings_.skin / facing, length);
        position += dir * travel;
        move = dir * (length - travel);
        // Drops only the part heading into the plane: (0.3, 0, 0.4) against normal (-1, 0, 0)
        // leaves (0, 0, 0.4).
        move -= plane * move.dot(plane);
        if (!previous.isZero() && move.dot(previous) < 0) break; // a corner
        previous = plane;
    }
    return position;
}

// Steps by lifting the capsule, sliding it across and dropping it again. An airborne capsule, or
// one with no step height, only slides.
void CharacterMotion::movePiece(btVector3& position, const btVector3& piece) {
    const btScalar step = settings_.stepOffset;
    const btScalar skin = settings_.skin;
    const btVector3 start = position;
    // What the foot may climb onto in this piece.
    const btScalar climbBelow = start.y() - settings_.foot + step + skin;
    if (!grounded_ || step <= 0) {
        position = slide(position, piece, climbBelow);
        return;
    }
    // Kept so that an abandoned step attempt leaves no Sides flag behind.
    const CollisionFlags before = flags_;
    const Hit up = sweep(position, btVector3(0, step + skin, 0));
    const btScalar rise = up.hit ? clampTravel(up.distance - skin, step) : step;
    const btVector3 across = slide(position + btVector3(0, rise, 0), piece, climbBelow);
    // Dropping one step further than the rise keeps the capsule on the ground down stairs and
    // slopes: rise 0.3 and step 0.3 search 0.6.
    const btScalar reach = rise + step;
    const Hit down = sweep(across, btVector3(0, -(reach + skin), 0));
    if (!down.hit) {
        // Off a ledge: back down by the rise only, and falling from here.
        position = across - btVector3(0, rise, 0);
        grounded_ = false;
        return;
    }
    const btVector3 landed = across - btVector3(0, clampTravel(down.distance - skin, reach), 0);
    const bool ground = down.point.y() <= climbBelow && walkable(down);
    // Unwalkable contact is rejected only if it raised the capsule; at the old height or lower,
    // the landing is kept but does not count as ground.
    if (!ground && landed.y() > start.y() + 1e-4f) {
        // Stepped onto something too steep or too high: walk without stepping.
        flags_ = before;
        position = slide(start, piece, climbBelow);
        return;
    }
    position = landed;
    grounded_ = ground;
    if (ground) flags_ = flags_ | CollisionFlags::Below;
}

void CharacterMotion::moveVertical(btVector3& position, btScalar dy) {
    const btScalar skin = settings_.skin;
    // Going up always leaves the ground, even when a ceiling stops the move at once; otherwise the
    // next level piece would pull the capsule back down.
    if (dy > 0) {
        const Hit up = sweep(position, btVector3(0, dy + skin, 0));
        position += btVector3(0, up.hit ? clampTravel(up.distance - skin, dy) : dy, 0);
        if (up.hit) flags_ = flags_ | CollisionFlags::Above;
        grounded_ = false;
        return;
    }
    btVector3 move(0, dy, 0);
    btVector3 previous(0, 0, 0);
    grounded_ = false;
    for (int i = 0; i < kSlideSteps; ++i) {
        const btScalar length = move.length();
        if (length < kMinMove) break;
        const btVector3 dir = move / length;
        const Hit hit = sweep(position, dir * (length + skin));
        if (!hit.hit) {
            position += move;
            break;
        }
        const btScalar facing = std::max(-dir.dot(hit.normal), btScalar(0.1f));
        const btScalar travel = clampTravel(hit.distance - skin / facing, length);
        position += dir * travel;
        if (walkable(hit)) {
            flags_ = flags_ | CollisionFlags::Below;
            grounded_ = true;
            break;
        }
        // Too steep to stand on: slide down along it.
        flags_ = flags_ | CollisionFlags::Sides;
        move = dir * (length - travel);
        // Falling (0, -1, 0) onto normal (0.8, 0.6, 0) becomes (0.48, -0.64, 0), so a steep face
        // turns the fall into a slide down it.
        move -= hit.normal * move.dot(hit.normal);
        if (!previous.isZero() && move.dot(previous) < 0) {
            // Between two steep faces: along the crease they make.
            btVector3 crease = previous.cross(hit.normal);
            // Nearly parallel faces have no usable crease, so the fall ends here.
            if (crease.length2() < 1e-8f) break;
            crease.normalize();
            move = crease * move.dot(crease);
        }
        previous = hit.normal;
    }
}

// Resolves the deepest overlap on each pass, since leaving one surface can push into another.
// contactTest reads the object's own transform, so that is moved for the test and restored before
// returning.
btVector3 CharacterMotion::unstick(btVector3 position) {
    const btTransform saved = self_.getWorldTransform();
    for (int i = 0; i < kUnstickSteps; ++i) {
        self_.setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
        OverlapCallback overlap(*this);
        world_.contactTest(&self_, overlap);
        if (overlap.depth > -1e-4f) break;
        // Goes slightly beyond the surface: a depth of -0.03 moves the capsule by 0.0301.
        position += overlap.out * (-overlap.depth + 1e-4f);
    }
    self_.setWorldTransform(saved);
    return position;
}

// The world's side of CharacterController::move.
CollisionFlags PhysicsWorldImpl::moveCharacter(CharacterController& controller, Vec3 displacement) {
    auto it = colliderIndex_.find(&controller);
    if (it == colliderIndex_.end() || !it->second->alive()) {
        sync(false);
        it = colliderIndex_.find(&controller);
        if (it == colliderIndex_.end()) return CollisionFlags::None;
    }
    ColliderRecord& record = *it->second;
    const btCollisionShape* shapeBefore = record.built.shape.get();
    // The controller's pose and shape as they are now: a teleport or a new height lands here.
    updateCollider(record);
    if (record.role != Role::Character) return CollisionFlags::None;
    // An infinite or NaN component makes the sum non-finite too. Returning here leaves the
    // controller's stored flags and grounded state as they were.
    if (displacement == Vec3(0.0f) ||
        !std::isfinite(displacement.x + displacement.y + displacement.z))
        return CollisionFlags::None;

    const btVector3 start = record.pose.getOrigin();
    // After a first move, a teleport or a new shape, the old grounded state says nothing about
    // this place and the capsule may start inside geometry, so grounded is dropped and unstick
    // runs first.
    const bool jumped =
        !record.hasMoved || !(start == record.moveEnd) || record.built.shape.get() != shapeBefore;
    MotionSettings settings;
    settings.stepOffset = std::max(controller.stepOffset, 0.0f);
    settings.skin = std::max(controller.skinWidth, CharacterController::kMinSkinWidth);
    // Stopping at 89 keeps the tangent below finite and the walkable threshold above zero.
    const float limit = std::clamp(controller.slopeLimit, 0.0f, 89.0f);
    settings.minWalkableNormalY = std::cos(glm::radians(limit));
    const btScalar radius = record.shapeSpec.dims.x;
    settings.foot = radius + record.shapeSpec.dims.y * 0.5f;
    // The level distance in which the steepest walkable slope rises one stepOffset: 0.3 at 45
    // degrees gives 0.3. At limit 0 the quotient is infinite and the clamp takes the upper bound.
    settings.piece = settings.stepOffset > 0
                         ? std::clamp(settings.stepOffset / std::tan(glm::radians(limit)), 0.05f,
                                      std::max(radius, 0.05f))
                         : std::max(radius, 0.05f);
    CharacterMotion motion(world_, *record.object,
                           static_cast<const btConvexShape&>(*record.built.shape),
                           record.passThrough, settings);
    const MotionResult result =
        motion.move(start, toBt(displacement), controller.grounded_ && !jumped, jumped);

    Transform& t = controller.transform();
    const Vec3 offset = controller.center * t.lossyScale();
    t.setPosition(toVec(result.center) - offset);
    // Uses the position the transform gives back, not result.center, so rounding there is in
    // moveEnd too; the next call compares it exactly, and a difference would count as a jump.
    record.pose.setOrigin(toBt(t.position() + offset));
    record.object->setWorldTransform(record.pose);
    // Bullet finds candidates by their bounding boxes, so without this, later queries could miss
    // the capsule at its new place.
    world_.updateSingleAabb(record.object.get());
    record.moveEnd = record.pose.getOrigin();
    record.hasMoved = true;
    controller.grounded_ = result.grounded;
    controller.flags_ = result.flags;
    return result.flags;
}

} // namespace hf::detail
