// Private: the collide-and-slide motion of a character capsule, on Bullet's convex sweeps.
//
// A move splits its level part into short pieces and moves each one up by the step offset, across
// with sliding along what it meets, and down again to the ground. Across, a walkable surface met
// no higher than the step offset above the foot is slid along as it slopes (climbing it); anything
// else is a wall, slid along level only. A piece that lands higher than it started, on something
// too steep to walk or higher than the step offset above the foot (perched on an edge too high),
// is done again without the step.
// The vertical part follows: down it stops on walkable ground and slides along steeper surfaces,
// up it stops at a ceiling. Every sweep keeps `skin` clear of what it meets, and a final contact
// test pushes the capsule out of anything that still overlaps it (something that moved into it).
#pragma once

#include "platform/physics/character_controller.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace hf::detail {

struct MotionSettings {
    btScalar stepOffset = 0.3f;
    btScalar skin = 0.02f;
    btScalar minWalkableNormalY = 0.7071f; // cos(slope limit)
    btScalar piece = 0.3f;                 // longest level piece of one move
    btScalar foot = 1.0f;                  // from the capsule's centre down to its lowest point
};

struct MotionResult {
    btVector3 center;
    CollisionFlags flags = CollisionFlags::None;
    bool grounded = false;
};

class CharacterMotion {
public:
    CharacterMotion(btCollisionWorld& world,
                    btCollisionObject& self,
                    const btConvexShape& shape,
                    const std::vector<const btCollisionObject*>& passThrough,
                    MotionSettings settings);

    MotionResult
    move(btVector3 center, const btVector3& displacement, bool grounded, bool unstickFirst);

    // Whether a sweep of this character meets the object behind `proxy`.
    bool meets(const btBroadphaseProxy* proxy) const;
    const btCollisionObject& self() const { return self_; }

private:
    struct Hit {
        bool hit = false;
        btScalar distance = 0;
        btVector3 normal{0, 1, 0};
        btVector3 point{0, 0, 0};
    };

    Hit sweep(const btVector3& from, const btVector3& delta) const;
    bool walkable(const Hit& hit) const;
    btVector3 slide(btVector3 position, btVector3 move, btScalar climbBelow);
    void movePiece(btVector3& position, const btVector3& piece);
    void moveVertical(btVector3& position, btScalar dy);
    btVector3 unstick(btVector3 position);

    btCollisionWorld& world_;
    btCollisionObject& self_;
    const btConvexShape& shape_;
    const std::vector<const btCollisionObject*>& passThrough_;
    MotionSettings settings_;
    CollisionFlags flags_ = CollisionFlags::None;
    bool grounded_ = false;
};

} // namespace hf::detail
