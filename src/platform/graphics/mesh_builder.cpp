/*
 * Builds the procedural shapes as indexed triangle meshes. Each make function creates an empty
 * mesh, fills it through addQuad, addCap, addRevolution or its own grid loop, and passes it to
 * finish, which sets the bounds once the vertices are in. Winding is left to addFacing, so a shape
 * has to supply normals that point outward. Shapes are centred on the origin, except the terrain,
 * which starts there and extends along +X and +Z.
 */
#include "platform/graphics/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace hf {

namespace {

constexpr float kTau = 6.28318530717958647692f;

// Out-of-range counts are adjusted silently: with a low of 3, 2 becomes 3 and 500 becomes 128.
int clampSegments(int segments, int low) { return std::clamp(segments, low, 128); }

// u and v are half edges, so the quad measures 2u by 2v. It gets four vertices of its own, which
// lets adjoining faces keep separate normals and colours.
void addQuad(Mesh& mesh, Vec3 center, Vec3 u, Vec3 v, Vec3 normal, Color color) {
    const auto a = mesh.addVertex(center - u - v, normal, {0, 0}, color);
    const auto b = mesh.addVertex(center + u - v, normal, {1, 0}, color);
    const auto c = mesh.addVertex(center + u + v, normal, {1, 1}, color);
    const auto d = mesh.addVertex(center - u + v, normal, {0, 1}, color);
    mesh.addFacing(a, b, c);
    mesh.addFacing(a, c, d);
}

// A flat disc facing `up` (±Y) at height y.
void addCap(Mesh& mesh, float radius, float y, float up, int segments) {
    const Vec3 normal{0, up, 0};
    const auto center = mesh.addVertex({0, y, 0}, normal, {0.5f, 0.5f});
    // The last step repeats the first rim point, closing the disc without wrapping an index. k - 1
    // is the previous rim point because addVertex hands out consecutive indices.
    for (int i = 0; i <= segments; ++i) {
        const float a = kTau * float(i) / float(segments);
        const float c = std::cos(a), s = std::sin(a);
        const auto k =
            mesh.addVertex({radius * c, y, radius * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
        if (i > 0) mesh.addFacing(center, k - 1, k);
    }
}

// Rings of a surface of revolution about Y: each ring a (radius, height, normal radial part,
// normal y part, v) at segments + 1 points so the seam gets its own texture coordinates.
struct Ring {
    // nr and ny need not form a unit vector, as addVertex normalizes the result.
    float radius, y, nr, ny, v;
};

void addRevolution(Mesh& mesh, const std::vector<Ring>& rings, int segments) {
    // Indices start after the vertices already present, so a surface can be appended to a mesh
    // that has some.
    const auto base = static_cast<std::uint32_t>(mesh.vertexCount());
    for (const Ring& ring : rings)
        for (int i = 0; i <= segments; ++i) {
            const float a = kTau * float(i) / float(segments);
            const float c = std::cos(a), s = std::sin(a);
            mesh.addVertex({ring.radius * c, ring.y, ring.radius * s},
                           {ring.nr * c, ring.ny, ring.nr * s},
                           {float(i) / float(segments), ring.v});
        }
    // With 16 segments a ring takes 17 vertices, so r = 1, i = 2 gives a = base + 19, b = base +
    // 20, c = base + 36 and d = base + 37.
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (std::uint32_t i = 0; i < std::uint32_t(segments); ++i) {
            const std::uint32_t a = base + r * stride + i, b = a + 1;
            const std::uint32_t c = a + stride, d = b + stride;
            // Skip the triangles that collapse at a pole.
            if (rings[r].radius > 0.0f) mesh.addFacing(a, b, d);
            // This triangle has its edge on the upper ring, the one above on the lower ring. A
            // cone's tip has radius 0, so each of its side segments keeps only the first.
            if (rings[r + 1].radius > 0.0f) mesh.addFacing(a, d, c);
        }
}

std::unique_ptr<Mesh> finish(std::unique_ptr<Mesh> mesh) {
    mesh->updateBounds();
    return mesh;
}

} // namespace

std::unique_ptr<Mesh> makeBox(Vec3 size, const std::optional<BoxFaceColors>& faces) {
    auto mesh = std::make_unique<Mesh>();
    const Vec3 h = size * 0.5f;
    struct Face {
        Vec3 normal, u, v;
    };
    // The order is the order of the face colours: +X, -X, +Y, -Y, +Z, -Z.
    const Face sides[6] = {
        {{1, 0, 0}, {0, 0, h.z}, {0, h.y, 0}}, {{-1, 0, 0}, {0, 0, h.z}, {0, h.y, 0}},
        {{0, 1, 0}, {h.x, 0, 0}, {0, 0, h.z}}, {{0, -1, 0}, {h.x, 0, 0}, {0, 0, h.z}},
        {{0, 0, 1}, {h.x, 0, 0}, {0, h.y, 0}}, {{0, 0, -1}, {h.x, 0, 0}, {0, h.y, 0}}};
    for (int f = 0; f < 6; ++f) {
        const Face& face = sides[f];
        // Multiplying the normal by h per component gives the face's centre: for size (2, 4, 6),
        // the +Y face is centred on (0, 2, 0).
        addQuad(*mesh, face.normal * h, face.u, face.v, face.normal,
                faces ? (*faces)[std::size_t(f)] : Color{});
    }
    return finish(std::move(mesh));
}

std::unique_ptr<Mesh> makePlane(Vec2 size) {
    auto mesh = std::make_unique<Mesh>();
    // One quad at y = 0, with triangles facing up only.
    addQuad(*mesh, Vec3(0.0f), {size.x * 0.5f, 0, 0}, {0, 0, size.y * 0.5f}, {0, 1, 0}, {});
    return finish(std::move(mesh));
}

std::unique_ptr<Mesh> makeCylinder(float radius, float height, int segments) {
    segments = clampSegments(segments, 3);
    auto mesh = std::make_unique<Mesh>();
    const float h = height * 0.5f;
    addRevolution(*mesh, {{radius, -h, 1, 0, 0}, {radius, h, 1, 0, 1}}, segments);
    // The caps add their own rim vertices instead of sharing the side's, so the edge stays hard
    // under lighting.
    addCap(*mesh, radius, h, 1.0f, segments);
    addCap(*mesh, radius, -h, -1.0f, segments);
    return finish(std::move(mesh));
}

std::unique_ptr<Mesh> makeCone(float radius, float height, int segments) {
    segments = clampSegments(segments, 3);
    auto mesh = std::make_unique<Mesh>();
    const float h = height * 0.5f;
    // The side's normal leans up by the slope: perpendicular to (radius, -height) in (r, y).
    const float length = std::hypot(height, radius);
    // For radius 3 and height 4 the length is 5 and the normal (0.8, 0.6), perpendicular to (3,
    // -4). A cone with no size gets a purely radial normal.
    const float nr = length > 0.0f ? height / length : 1.0f;
    const float ny = length > 0.0f ? radius / length : 0.0f;
    addRevolution(*mesh, {{radius, -h, nr, ny, 0}, {0.0f, h, nr, ny, 1}}, segments);
    addCap(*mesh, radius, -h, -1.0f, segments);
    return finish(std::move(mesh));
}

std::unique_ptr<Mesh> makeSphere(float radius, int segments) {
    segments = clampSegments(segments, 4);
    // 16 segments give 8 bands, hence 9 profile rings counting both poles.
    const int rings = std::max(2, segments / 2);
    std::vector<Ring> profile;
    for (int r = 0; r <= rings; ++r) {
        const float polar = kTau * 0.5f * float(r) / float(rings); // 0 at the bottom pole
        const float s = std::sin(polar), c = -std::cos(polar);
        // The pole radius is written as exactly 0 because the float sine of pi is not quite 0, and
        // addRevolution skips collapsed triangles only at radius 0.
        profile.push_back(
            {r == 0 || r == rings ? 0.0f : radius * s, radius * c, s, c, float(r) / float(rings)});
    }
    auto mesh = std::make_unique<Mesh>();
    addRevolution(*mesh, profile, segments);
    return finish(std::move(mesh));
}

std::unique_ptr<Mesh> makeCapsule(float radius, float height, int segments) {
    segments = clampSegments(segments, 4);
    // Height includes both round ends, and this is half of the straight part: height 2 with radius
    // 0.5 leaves 0.5. A height below twice the radius gives 0, which makes a sphere.
    const float straight = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
    const int quarter = std::max(1, segments / 4);
    std::vector<Ring> profile;
    const float total = 2.0f * (radius + straight);
    auto push = [&](float polar, float centerY, bool pole) {
        const float s = std::sin(polar), c = -std::cos(polar);
        const float y = centerY + radius * c;
        // v follows height, from 0 at the bottom pole to 1 at the top, so the texture is not
        // squeezed into the round ends.
        profile.push_back({pole ? 0.0f : radius * s, y, s, c,
                           total > 0.0f ? (y + radius + straight) / total : 0.0f});
    };
    for (int r = 0; r <= quarter; ++r)
        push(kTau * 0.25f * float(r) / float(quarter), -straight, r == 0);
    // The lower half ended on its equator and this one starts on its own, so the band between
    // those two rings forms the straight wall.
    for (int r = 0; r <= quarter; ++r)
        push(kTau * 0.25f * (1.0f + float(r) / float(quarter)), straight, r == quarter);
    auto mesh = std::make_unique<Mesh>();
    addRevolution(*mesh, profile, segments);
    return finish(std::move(mesh));
}

std::unique_ptr<Mesh>
makeTerrain(Vec2 size, int rows, int columns, const std::vector<float>& heights) {
    auto mesh = std::make_unique<Mesh>();
    // Bad counts yield an empty mesh with zero bounds, not null. The check also keeps the
    // divisions by columns - 1 and rows - 1 away from zero.
    if (rows < 2 || columns < 2 || heights.size() != std::size_t(rows) * std::size_t(columns))
        return finish(std::move(mesh));
    const float dx = size.x / float(columns - 1), dz = size.y / float(rows - 1);
    // Heights are stored row by row. Clamping lets the slope code ask for neighbours beyond the
    // border and get the edge height.
    auto at = [&](int r, int c) {
        r = std::clamp(r, 0, rows - 1);
        c = std::clamp(c, 0, columns - 1);
        return heights[std::size_t(r) * std::size_t(columns) + std::size_t(c)];
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Central differences (one-sided at the edges) give the slope each way.
            const float sx = (at(r, c + 1) - at(r, c - 1)) /
                             (dx * float(std::min(c + 1, columns - 1) - std::max(c - 1, 0)));
            // The divisor covers the rows really spanned, two inside and one at an edge. With dz =
            // 2 and neighbours at 1 and 5, the slope is 4 / 4 = 1, and the normal leans 45 degrees
            // away from the climb.
            const float sz = (at(r + 1, c) - at(r - 1, c)) /
                             (dz * float(std::min(r + 1, rows - 1) - std::max(r - 1, 0)));
            mesh->addVertex({float(c) * dx, at(r, c), float(r) * dz}, {-sx, 1.0f, -sz},
                            {float(c) / float(columns - 1), float(r) / float(rows - 1)});
        }
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            // Grid position maps straight to vertex index because the mesh was empty and vertices
            // were added row by row.
            const auto a = std::uint32_t(r * columns + c), b = a + 1;
            const auto d = a + std::uint32_t(columns), e = d + 1;
            mesh->addFacing(a, b, e);
            mesh->addFacing(a, e, d);
        }
    return finish(std::move(mesh));
}

} // namespace hf
