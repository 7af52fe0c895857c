// Private: the Bullet shape of a collider. A ShapeSpec holds everything the shape depends on, so
// the world rebuilds a shape exactly when its shapeSpec changes (size, scale, mesh revision, ...).
#pragma once

#include "platform/core/math.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hf {
class Collider;
}

namespace hf::detail {

enum class ShapeKind : std::uint8_t { None, Box, Sphere, Capsule, TriangleMesh, Hull, Terrain };

// The collider's own class, found once so that the many later syncs need no casts.
enum class ColliderType : std::uint8_t { Box, Sphere, Capsule, Mesh, Terrain, Character, Other };
ColliderType colliderTypeOf(const Collider& collider);

struct ShapeSpec {
    ShapeKind kind = ShapeKind::None;
    Vec3 dims{0.0f}; // box: half extents; sphere: x = radius; capsule: x = radius, y = cylinder
    int axis = 1;    // capsule axis
    Vec3 scale{1.0f};
    unsigned revision = 0;
    friend bool operator==(const ShapeSpec&, const ShapeSpec&) = default;
};

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;            // the triangles a mesh shape refers to
    std::vector<float> heights;                      // the heights a terrain shape refers to
    btTransform offset = btTransform::getIdentity(); // shape origin in the collider's frame
    bool offsetSet = false;                          // false: the offset is the identity
    std::string problem;                             // why there is no shape, for the log
};

// `scale` is the object's world scale; `convexOnly` for triggers and body parts (meshes become
// hulls, terrains are refused). A character controller is an upright capsule.
ShapeSpec shapeSpecOf(const Collider& collider, ColliderType type, Vec3 scale, bool convexOnly);
BuiltShape buildShape(const Collider& collider, const ShapeSpec& shapeSpec);

} // namespace hf::detail
