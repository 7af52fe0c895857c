// The triangles a navigation mesh is built from: the scene's static, solid colliders in world
// space. Left out: triggers, disabled colliders and inactive objects, and anything on a rigid
// body. A collider that moves (a door that swings, boards that fall) belongs on a kinematic body,
// as the physics wants it anyway, and so stays out of the mesh; agents meet it through the physics.
// A NavDoor's colliders (its object's and its children's) are left out too, and its region is
// kept beside the triangles, for the builder to mark.
#pragma once

#include "platform/core/math.h"

#include <array>
#include <vector>

namespace hf {

class Scene;

// A door's region as the builder marks it: the box's four lower corners in world space (x, y, z
// each, going round) and the heights it spans.
struct NavDoorVolume {
    std::array<float, 12> corners{};
    float bottom = 0.0f;
    float top = 0.0f;
    // Whether `point` lies over the footprint, between the heights (with `margin` to spare).
    bool holds(Vec3 point, float margin) const;
};

struct NavGeometry {
    std::vector<float> vertices; // x, y, z per vertex
    // Three vertex indices each, wound so that (v1 - v0) x (v2 - v0) points out of the solid (and
    // up, for meshes and terrain, whose triangles have no outside).
    std::vector<int> triangles;
    // One for each NavDoor of the scene, in the order of Scene::componentsOf<NavDoor>().
    std::vector<NavDoorVolume> doors;
    bool empty() const { return triangles.empty(); }
};

NavGeometry collectNavGeometry(const Scene& scene);

} // namespace hf
