// The procedural primitives the scenes are made of, centred on the object's origin (the terrain
// excepted): low-poly shapes whose detail is a segment count. Every vertex is white until a
// colour is given; texture coordinates run 0..1 across each face (a box face, the plane, the
// terrain, once round a cylinder).
#pragma once

#include "platform/graphics/mesh.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace hf {

// Face order for per-face colours: +X, -X, +Y, -Y, +Z, -Z.
using BoxFaceColors = std::array<Color, 6>;

// Segment counts are kept within 3..128 (a sphere's and a capsule's within 4..128).
std::unique_ptr<Mesh> makeBox(Vec3 size, const std::optional<BoxFaceColors>& faces = {});
// Lying in the XZ plane, facing +Y.
std::unique_ptr<Mesh> makePlane(Vec2 size);
// Upright along Y, `height` tall overall.
std::unique_ptr<Mesh> makeCylinder(float radius, float height, int segments);
std::unique_ptr<Mesh> makeCone(float radius, float height, int segments);
std::unique_ptr<Mesh> makeSphere(float radius, int segments);
// Upright along Y, `height` tall overall including both caps (at least 2 × radius).
std::unique_ptr<Mesh> makeCapsule(float radius, float height, int segments);
// A height field as the terrain collider reads it: `rows` rows along +Z, `columns` heights along
// +X in each, spread over size.x × size.y, the first height at the origin.
std::unique_ptr<Mesh>
makeTerrain(Vec2 size, int rows, int columns, const std::vector<float>& heights);

} // namespace hf
