// Mesh: triangles on the CPU — positions, normals, vertex colours, texture coordinates and
// indices — in the object's own space. A front face winds so that the cross product of its
// second and third corners less the first points out of the surface (along its normals). Meshes
// are built once and shared read-only (std::shared_ptr<const Mesh>); the graphics device keeps
// its vertex buffers in `gpu`.
#pragma once

#include "platform/core/math.h"
#include "platform/graphics/gpu_slot.h"

#include <cstdint>
#include <vector>

namespace hf {

class Mesh {
public:
    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<Vec3> positions;
    std::vector<Vec3> normals; // unit length, one per position
    std::vector<Color> colors; // one per position
    std::vector<Vec2> uvs;     // one per position
    std::vector<std::uint32_t> indices;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    // The box around every position, set by updateBounds().
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};
    void updateBounds();

    // Adds a vertex; returns its index.
    std::uint32_t addVertex(Vec3 position, Vec3 normal, Vec2 uv, Color color = {});
    // Adds the triangle facing the way its corners' normals point, whatever order it is given in.
    void addFacing(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void setColor(Color color);
    void translate(Vec3 offset);

    mutable GpuSlot gpu;
};

} // namespace hf
