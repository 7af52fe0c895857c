// The triangles a navigation mesh is built from: the scene's static, solid colliders in world
// space. Left out: triggers, disabled colliders and inactive objects, and anything on a rigid
// body. A collider that moves (a door that swings, boards that fall) belongs on a kinematic body,
// as the physics wants it anyway, and so stays out of the mesh; agents meet it through the physics.
#pragma once

#include "platform/core/math.h"

#include <vector>

namespace hf {

class Scene;

struct NavGeometry {
    std::vector<float> vertices; // x, y, z per vertex
    // Three vertex indices each, wound so that (v1 - v0) x (v2 - v0) points out of the solid (and
    // up, for meshes and terrain, whose triangles have no outside).
    std::vector<int> triangles;
    bool empty() const { return triangles.empty(); }
};

NavGeometry collectNavGeometry(const Scene& scene);

} // namespace hf
