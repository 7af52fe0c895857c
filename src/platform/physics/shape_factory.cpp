/*
 * Turns a collider's fields into a Bullet collision shape in two stages. A collider and its world
 * scale are first reduced to a small comparable description, and the Bullet object is then made
 * from that description, so a caller can compare descriptions and rebuild only on a difference.
 * Mesh and terrain descriptions hold a scale and a revision instead of the geometry, so the second
 * stage must get the same collider again to read its points or heights. A collider that yields no
 * usable shape comes back with a null shape and the reason as text.
 */
#include "platform/physics/detail/shape_factory.h"

#include "platform/physics/character_controller.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/terrain_collider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace hf::detail {

namespace {

constexpr float kMinSize = 1e-4f;
// Scene files are refused past a hundred thousand units; a script's size times a scale may still
// go further, and Bullet's bounds arithmetic turns an infinite or huge shape into NaN.
constexpr float kMaxSize = 1e6f;

Vec3 clampSize(Vec3 v) { return glm::clamp(v, Vec3(kMinSize), Vec3(kMaxSize)); }
float clampSize(float v) { return std::clamp(v, kMinSize, kMaxSize); }
// Bullet adds this margin around the hull's points, so a hull collides slightly outside its mesh.
constexpr float kHullMargin = 0.01f;

float maxOf(Vec3 v) { return std::max({v.x, v.y, v.z}); }

// `height` is the full length with both caps, while Bullet wants the distance between the cap
// centres, hence the two radii taken off. Radius 0.5 and height 2 along y at scale (1, 3, 1) give
// radius 0.5 and 6 - 1 = 5. A height below the diameter gives 0, which is a sphere.
ShapeSpec capsuleSpec(float radius, float height, int axis, Vec3 scale) {
    const float along = scale[axis];
    // The caps must stay round, so the larger of the two cross axes decides; for axis 2 the
    // indices wrap to 0 and 1.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    ShapeSpec shapeSpec;
    shapeSpec.kind = ShapeKind::Capsule;
    shapeSpec.axis = axis;
    shapeSpec.dims.x = clampSize(radius * across);
    shapeSpec.dims.y = std::clamp(height * along - 2.0f * shapeSpec.dims.x, 0.0f, kMaxSize);
    return shapeSpec;
}

std::unique_ptr<btCollisionShape> makeCapsule(const ShapeSpec& shapeSpec) {
    switch (shapeSpec.axis) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(shapeSpec.dims.x, shapeSpec.dims.y);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(shapeSpec.dims.x, shapeSpec.dims.y);
    default:
        return std::make_unique<btCapsuleShape>(shapeSpec.dims.x, shapeSpec.dims.y);
    }
}

void buildMesh(const MeshCollider& mesh, const ShapeSpec& shapeSpec, BuiltShape& out) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    if (!mesh.hasArea(shapeSpec.scale)) {
        out.problem = "its mesh has no triangle with an area";
        return;
    }
    if (shapeSpec.kind == ShapeKind::Hull) {
        auto hull = std::make_unique<btConvexHullShape>();
        // `false` puts off the bounds, which would otherwise be recomputed for each point;
        // recalcLocalAabb does it once after the loop.
        for (Vec3 p : v) hull->addPoint(toBt(p * shapeSpec.scale), false);
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        out.shape = std::move(hull);
        return;
    }
    // The Bullet shape keeps a pointer to this triangle mesh, not a copy, so `out` must own both
    // and keep them together.
    out.mesh = std::make_unique<btTriangleMesh>(true, false);
    // An incomplete last triangle is left out: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        out.mesh->addTriangle(toBt(v[t[i]] * shapeSpec.scale), toBt(v[t[i + 1]] * shapeSpec.scale),
                              toBt(v[t[i + 2]] * shapeSpec.scale), false);
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
}

// Needs at least 2 rows and 2 columns, which buildShape checks: the cell size divides by the count
// minus 1, and the minimum of an empty range must not be read.
void buildTerrain(const TerrainCollider& terrain, const ShapeSpec& shapeSpec, BuiltShape& out) {
    // Bullet reads the heights through a pointer, so this copy has to live as long as the shape.
    // Moving `out` keeps the vector's buffer where it is.
    out.heights = terrain.values();
    auto [lo, hi] = std::minmax_element(out.heights.begin(), out.heights.end());
    const float minH = *lo, maxH = std::max(*hi, *lo + kMinSize);
    auto shape = std::make_unique<btHeightfieldTerrainShape>(
        terrain.columns(), terrain.rows(), out.heights.data(), minH, maxH, 1, false);
    // Bullet spaces the samples one unit apart, so the local scaling carries the cell size: 5
    // columns over a width of 20 give 20 / 4 = 5.
    const Vec3 cell{terrain.size().x / float(terrain.columns() - 1), 1.0f,
                    terrain.size().y / float(terrain.rows() - 1)};
    shape->setLocalScaling(toBt(glm::max(cell * shapeSpec.scale, Vec3(kMinSize))));
    // Bullet centres a height field on its bounds; ours starts at the object's origin.
    out.offset.setOrigin(
        toBt(Vec3(terrain.size().x, minH + maxH, terrain.size().y) * 0.5f * shapeSpec.scale));
    // The pose takes the offset in only when this is set. A 20 × 10 terrain with heights 0 to 4 at
    // scale 1 has the offset (10, 2, 5).
    out.offsetSet = true;
    out.shape = std::move(shape);
}

} // namespace

ColliderType colliderTypeOf(const Collider& collider) {
    if (dynamic_cast<const BoxCollider*>(&collider)) return ColliderType::Box;
    if (dynamic_cast<const SphereCollider*>(&collider)) return ColliderType::Sphere;
    if (dynamic_cast<const CapsuleCollider*>(&collider)) return ColliderType::Capsule;
    if (dynamic_cast<const MeshCollider*>(&collider)) return ColliderType::Mesh;
    if (dynamic_cast<const TerrainCollider*>(&collider)) return ColliderType::Terrain;
    if (dynamic_cast<const CharacterController*>(&collider)) return ColliderType::Character;
    return ColliderType::Other;
}

// `type` must be what colliderTypeOf returns for this collider, since the static casts below are
// unchecked. With `convexOnly` a mesh becomes its convex hull and a terrain gets no shape.
ShapeSpec shapeSpecOf(const Collider& collider, ColliderType type, Vec3 scale, bool convexOnly) {
    // An infinite scale times a zero size would be NaN, which a clamp does not repair; capped
    // first, the product is 0 and is then lifted to kMinSize.
    scale = glm::min(glm::abs(scale), Vec3(kMaxSize));
    ShapeSpec shapeSpec;
    switch (type) {
    case ColliderType::Box:
        shapeSpec.kind = ShapeKind::Box;
        shapeSpec.dims =
            clampSize(glm::abs(static_cast<const BoxCollider&>(collider).size) * scale * 0.5f);
        break;
    case ColliderType::Sphere:
        shapeSpec.kind = ShapeKind::Sphere;
        // A sphere stays round under an uneven scale: radius 0.5 at scale (1, 2, 3) becomes 1.5.
        shapeSpec.dims.x =
            clampSize(std::abs(static_cast<const SphereCollider&>(collider).radius) * maxOf(scale));
        break;
    case ColliderType::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(collider);
        shapeSpec = capsuleSpec(std::abs(capsule.radius), std::abs(capsule.height),
                                std::clamp(capsule.direction, 0, 2), scale);
        break;
    }
    case ColliderType::Mesh:
        shapeSpec.kind = convexOnly ? ShapeKind::Hull : ShapeKind::TriangleMesh;
        shapeSpec.scale = scale;
        shapeSpec.revision = static_cast<const MeshCollider&>(collider).revision();
        break;
    case ColliderType::Terrain:
        shapeSpec.kind = convexOnly ? ShapeKind::None : ShapeKind::Terrain;
        shapeSpec.scale = scale;
        // setHeights raises the revision, so new heights on a grid of the same size still make the
        // description differ.
        shapeSpec.revision = static_cast<const TerrainCollider&>(collider).revision();
        break;
    case ColliderType::Character: {
        const auto& controller = static_cast<const CharacterController&>(collider);
        shapeSpec = capsuleSpec(controller.radius, controller.height(), 1, scale);
        break;
    }
    case ColliderType::Other:
        break;
    }
    return shapeSpec;
}

BuiltShape buildShape(const Collider& collider, const ShapeSpec& shapeSpec) {
    BuiltShape out;
    switch (shapeSpec.kind) {
    case ShapeKind::None:
        out.problem = dynamic_cast<const TerrainCollider*>(&collider)
                          ? "a terrain can be neither a trigger nor part of a rigid body"
                          : "it has no shape";
        break;
    case ShapeKind::Box: {
        auto box = std::make_unique<btBoxShape>(toBt(shapeSpec.dims));
        // Bullet takes a box's margin out of its inside, so a thin box needs a smaller one: a
        // smallest half extent of 0.05 gives 0.01, and from 0.2 up it is 0.04.
        box->setMargin(std::min(
            0.04f, 0.2f * std::min({shapeSpec.dims.x, shapeSpec.dims.y, shapeSpec.dims.z})));
        out.shape = std::move(box);
        break;
    }
    case ShapeKind::Sphere:
        out.shape = std::make_unique<btSphereShape>(shapeSpec.dims.x);
        break;
    case ShapeKind::Capsule:
        out.shape = makeCapsule(shapeSpec);
        break;
    case ShapeKind::TriangleMesh:
    case ShapeKind::Hull:
        if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider))
            buildMesh(*mesh, shapeSpec, out);
        break;
    case ShapeKind::Terrain:
        if (auto* terrain = dynamic_cast<const TerrainCollider*>(&collider)) {
            if (terrain->rows() >= 2 && terrain->columns() >= 2)
                buildTerrain(*terrain, shapeSpec, out);
            else
                out.problem = "its terrain has no heights";
        }
        break;
    }
    return out;
}

} // namespace hf::detail
