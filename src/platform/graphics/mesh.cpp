/*
 * Fills a mesh's parallel arrays and keeps its bounding box. addVertex appends to all four vertex
 * arrays together, so one index fits them all, and addFacing needs its three corners to be added
 * already. Neither updates the bounds, so updateBounds has to follow the last vertex.
 */
#include "platform/graphics/mesh.h"

#include <algorithm>

namespace hf {

void Mesh::updateBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = Vec3(0.0f);
        return;
    }
    boundsMin = boundsMax = positions.front();
    for (const Vec3& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

std::uint32_t Mesh::addVertex(Vec3 position, Vec3 normal, Vec2 uv, Color color) {
    positions.push_back(position);
    const float length = glm::length(normal);
    // A zero normal becomes straight up, since dividing by its length would give NaNs.
    normals.push_back(length > 0.0f ? normal / length : Vec3(0, 1, 0));
    uvs.push_back(uv);
    colors.push_back(color);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::addFacing(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 facing = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    const Vec3 outward = normals[a] + normals[b] + normals[c];
    // Corners (0,0,0), (1,0,0), (0,0,1) with normals up give a cross product of (0,-1,0) and a dot
    // of -3, so b and c swap and the triangle faces up.
    if (glm::dot(facing, outward) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

void Mesh::setColor(Color color) { std::fill(colors.begin(), colors.end(), color); }

void Mesh::translate(Vec3 offset) {
    for (Vec3& p : positions) p += offset;
    // The box moves along without a rescan, so it stays right only if it was up to date before.
    boundsMin += offset;
    boundsMax += offset;
}

} // namespace hf
