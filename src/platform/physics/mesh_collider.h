// MeshCollider: a collider made of triangles, given in the scene file in one of two forms:
//
//   "mesh": {"vertices": [[x, y, z], ...], "triangles": [i, j, k, ...]}
//   "mesh": {"grid": {"size": [width, depth], "cell": 2}}
//
// The first lists the vertices (object-local) and three vertex indices per triangle. The second is
// a flat ground in the object's XZ plane, centred on its origin, cut into square-ish cells of about
// `cell` units (keep ground cells coarse, 2 to 4 units: every awake body pays per triangle).
//
// A static, solid mesh collides with its triangles as given, from both sides. As a trigger or on
// a rigid body the collider is the convex hull of its vertices (a hollow shape cannot be simulated
// or tell inside from outside). A scene file whose mesh has no triangle with an area (each one a
// point or a line) is refused; a script's mesh like that, or one scaled flat, is reported once in
// the log ("PHYSICS: ...") and takes part in nothing.
#pragma once

#include "platform/physics/collider.h"

#include <vector>

namespace hf {

class MeshCollider final : public Collider {
public:
    // The `mesh` field. Its dump is a summary: {"vertices": count, "triangles": count}.
    class MeshField final : public CustomField {
    public:
        explicit MeshField(MeshCollider& owner) : owner_(owner) {}
        bool load(const nlohmann::json& value,
                  const RefResolver& refs,
                  const std::string& path,
                  std::vector<std::string>& errors) override;
        nlohmann::json dump() const override;

    private:
        MeshCollider& owner_;
    };

    MeshCollider() = default;

    MORE_FIELDS(Collider, (MeshField, mesh, *this))

    // Triangle indices are taken three at a time; ones out of range are dropped.
    void setMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
    void setGrid(Vec2 size, float cell);

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    // Whether some triangle keeps an area with the vertices scaled by `scale`: a mesh without one
    // is no surface to collide with.
    bool hasArea(Vec3 scale = Vec3(1.0f)) const;
    // Changes whenever the mesh is replaced, so the physics world knows to rebuild it.
    unsigned revision() const { return revision_; }

    void checkFields(std::vector<FieldProblem>& out) const override;

private:
    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
    unsigned revision_ = 0;
};

} // namespace hf
