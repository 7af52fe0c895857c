/*
 * Turns a scene's static colliders into one world-space triangle list and its doors into upright
 * volumes, the input of the mesh builder and of the cache key. Each collider is first tested for
 * belonging to the fixed level, then its shape is written through a shared writer that appends
 * vertices and winds the triangles. Doors add no triangles; their boxes become a four-cornered
 * footprint with a bottom and a top, which can later be asked whether it holds a point.
 */
#include "platform/nav/detail/nav_geometry.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_door.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/terrain_collider.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace hf {

namespace {

// Appends to the geometry it was given, which must outlive it. Vertex indices count from the start
// of the whole list, so shapes written one after another need no offsets of their own.
class GeometryWriter {
public:
    explicit GeometryWriter(NavGeometry& out) : out_(out) {}

    int vertex(Vec3 p) {
        out_.vertices.insert(out_.vertices.end(), {p.x, p.y, p.z});
        return static_cast<int>(out_.vertices.size() / 3 - 1);
    }
    // Wound so that its normal points along `outward`.
    void triangle(int a, int b, int c, Vec3 outward) {
        const Vec3 pa = at(a);
        // The winding matters because Recast reads a triangle's slope from its normal: ground that
        // faces down is not walkable. Swapping two corners turns the normal round.
        if (glm::dot(glm::cross(at(b) - pa, at(c) - pa), outward) < 0.0f) std::swap(b, c);
        out_.triangles.insert(out_.triangles.end(), {a, b, c});
    }
    Vec3 at(int i) const {
        return {out_.vertices[3 * i], out_.vertices[3 * i + 1], out_.vertices[3 * i + 2]};
    }

private:
    NavGeometry& out_;
};

// A door's leaf is there or not by the door's flag, never by the mesh.
bool underADoor(const Transform& transform) {
    // The climb starts at the collider's own object, so a collider beside the NavDoor is left out
    // as well as those below it.
    for (const Transform* t = &transform; t; t = t->parent())
        if (t->gameObject().get<NavDoor>()) return true;
    return false;
}

// Triggers block nobody, and a collider attached to a rigidbody may move after the mesh is made,
// so neither belongs in it.
bool baked(const Collider& collider) {
    return !collider.isTrigger && collider.isActiveAndEnabled() && !collider.attachedRigidbody() &&
           !underADoor(collider.transform());
}

NavDoorVolume volumeOf(const NavDoor& door) {
    const Transform& t = door.transform();
    const Vec3 half = door.size * 0.5f;
    NavDoorVolume volume;
    volume.bottom = std::numeric_limits<float>::max();
    volume.top = std::numeric_limits<float>::lowest();
    // The box's corners, lower and upper, going round the footprint.
    constexpr float kRound[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // All eight corners count towards the height range, but only the lower four are kept as the
    // footprint. For a tilted door the range therefore runs from its lowest to its highest corner.
    for (int i = 0; i < 4; ++i)
        for (const float up : {-1.0f, 1.0f}) {
            const Vec3 p = t.transformPoint(
                door.center + Vec3(kRound[i][0] * half.x, up * half.y, kRound[i][1] * half.z));
            volume.bottom = std::min(volume.bottom, p.y);
            volume.top = std::max(volume.top, p.y);
            if (up < 0) {
                volume.corners[3 * i] = p.x;
                volume.corners[3 * i + 1] = p.y;
                volume.corners[3 * i + 2] = p.z;
            }
        }
    // Kept going round one way (holds() counts on it); a mirrored object turns it the other.
    const float turn =
        (volume.corners[3] - volume.corners[0]) * (volume.corners[8] - volume.corners[2]) -
        (volume.corners[5] - volume.corners[2]) * (volume.corners[6] - volume.corners[0]);
    // `turn` is the cross product of the first edge and the diagonal in x and z. A plain 2 x 2 box
    // gives 2 * 2 - 0 * 2 = 4; mirrored in x it gives -4, and exchanging corners 1 and 3 reverses
    // the round.
    if (turn < 0) {
        std::swap(volume.corners[3], volume.corners[9]);
        std::swap(volume.corners[4], volume.corners[10]);
        std::swap(volume.corners[5], volume.corners[11]);
    }
    return volume;
}

void addBox(const BoxCollider& box, GeometryWriter& out) {
    const Transform& t = box.transform();
    const Vec3 half = box.size * 0.5f;
    // Bits 0, 1 and 2 of a corner's number choose the high side in x, y and z: corner 5 is high in
    // x and z and low in y.
    int corner[8];
    for (int i = 0; i < 8; ++i)
        corner[i] = out.vertex(
            t.transformPoint(box.center + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                               i & 4 ? half.z : -half.z)));
    const Vec3 middle = t.transformPoint(box.center);
    // Each face by the bit that is fixed on it and that bit's value.
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            // Fills in rising corner order. The top face (axis 1, side 1) gets corners 2, 3, 6 and
            // 7, and is split along the diagonal from 2 to 7.
            int face[4];
            int n = 0;
            for (int i = 0; i < 8; ++i)
                if (((i >> axis) & 1) == side) face[n++] = corner[i];
            Vec3 centre(0.0f);
            for (int v : face) centre += out.at(v) * 0.25f;
            const Vec3 outward = centre - middle;
            // Corners 0 and 3 of a face are opposite.
            out.triangle(face[0], face[1], face[3], outward);
            out.triangle(face[0], face[3], face[2], outward);
        }
}

void addMesh(const MeshCollider& mesh, GeometryWriter& out) {
    const Transform& t = mesh.transform();
    const auto& vertices = mesh.vertices();
    const auto& triangles = mesh.triangles();
    std::vector<int> index(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        index[i] = out.vertex(t.transformPoint(vertices[i] + mesh.center));
    // Triangles are wound upwards whatever the mesh's own winding, so the slope limit alone
    // decides which are walkable. Indices left over after the last full three are ignored.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        out.triangle(index[triangles[i]], index[triangles[i + 1]], index[triangles[i + 2]],
                     kWorldUp);
}

void addTerrain(const TerrainCollider& terrain, GeometryWriter& out) {
    const int rows = terrain.rows();
    const int columns = terrain.columns();
    // One row or column has no cells, and the spacing below would divide by zero.
    if (rows < 2 || columns < 2) return;
    const Transform& t = terrain.transform();
    const Vec2 size = terrain.size();
    const auto& heights = terrain.values();
    std::vector<int> index(static_cast<std::size_t>(rows * columns));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const Vec3 local(size.x * static_cast<float>(c) / static_cast<float>(columns - 1),
                             heights[static_cast<std::size_t>(r * columns + c)],
                             size.y * static_cast<float>(r) / static_cast<float>(rows - 1));
            index[static_cast<std::size_t>(r * columns + c)] =
                out.vertex(t.transformPoint(local + terrain.center));
        }
    auto at = [&](int r, int c) { return index[static_cast<std::size_t>(r * columns + c)]; };
    // Each cell between four samples makes two triangles: 3 rows of 4 columns give 2 x 3 cells and
    // 12 triangles.
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            out.triangle(at(r, c), at(r + 1, c), at(r, c + 1), kWorldUp);
            out.triangle(at(r, c + 1), at(r + 1, c), at(r + 1, c + 1), kWorldUp);
        }
}

} // namespace

bool NavDoorVolume::holds(Vec3 point, float margin) const {
    if (point.y < bottom - margin || point.y > top + margin) return false;
    // Inside every edge of the convex footprint, or within `margin` of it.
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const Vec2 a(corners[3 * i], corners[3 * i + 2]);
        const Vec2 edge = Vec2(corners[3 * j], corners[3 * j + 2]) - a;
        const Vec2 to = Vec2(point.x, point.z) - a;
        const float length = glm::length(edge);
        // A footprint with a collapsed edge holds nothing, and the division below needs a length
        // above zero.
        if (length <= 0.0f) return false;
        // Signed distance from the edge's line, positive inside because the corners go round in a
        // known direction. A point 0.3 outside gives -0.3 and still passes with a margin of 0.5.
        if ((edge.x * to.y - edge.y * to.x) / length < -margin) return false;
    }
    return true;
}

NavGeometry collectNavGeometry(const Scene& scene) {
    NavGeometry geometry;
    GeometryWriter out(geometry);
    for (const BoxCollider* box : scene.componentsOf<BoxCollider>())
        if (baked(*box)) addBox(*box, out);
    for (const MeshCollider* mesh : scene.componentsOf<MeshCollider>())
        if (baked(*mesh)) addMesh(*mesh, out);
    for (const TerrainCollider* terrain : scene.componentsOf<TerrainCollider>())
        if (baked(*terrain)) addTerrain(*terrain, out);
    // Whether a door is open is not recorded, so one mesh, and one cache file, serves both states.
    for (const NavDoor* door : scene.componentsOf<NavDoor>())
        geometry.doors.push_back(volumeOf(*door));
    return geometry;
}

} // namespace hf
