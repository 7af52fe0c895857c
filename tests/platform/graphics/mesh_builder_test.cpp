/*
 * Checks the meshes that the make functions build. A table of primitives goes through one
 * parameterized test of what they must have in common: matching array sizes, unit normals, indices
 * in range, bounds that hold the vertices and triangles that wind outwards. The plain tests after
 * it fix what differs by shape, such as the meaning of the size arguments, the order of a box's
 * face colours and the layout of a terrain's heights.
 */
#include "platform/graphics/mesh_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace hf::test {
namespace {

struct Primitive {
    const char* name;
    std::function<std::unique_ptr<Mesh>()> make;
    std::size_t vertices;
    std::size_t triangles;
    bool closed; // a solid around the origin: normals point away from it
};

class Primitives : public ::testing::TestWithParam<Primitive> {};

TEST_P(Primitives, AreWellFormedAndFaceOutwards) {
    const auto mesh = GetParam().make();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertexCount(), GetParam().vertices);
    EXPECT_EQ(mesh->triangleCount(), GetParam().triangles);
    // These sizes are asserted, not just expected, because the loops below use one index for both
    // positions and normals.
    ASSERT_EQ(mesh->normals.size(), mesh->vertexCount());
    ASSERT_EQ(mesh->colors.size(), mesh->vertexCount());
    ASSERT_EQ(mesh->uvs.size(), mesh->vertexCount());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    for (const Vec3& n : mesh->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    // An index out of range has to end the test here, before the triangle loop reads positions
    // with it.
    for (std::uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertexCount());
    for (const Vec3& p : mesh->positions) {
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, mesh->boundsMin - 1e-5f)));
        EXPECT_TRUE(glm::all(glm::lessThanEqual(p, mesh->boundsMax + 1e-5f)));
    }
    // The renderer culls by winding: a triangle that winds against its normals would vanish.
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
        const auto a = mesh->indices[t], b = mesh->indices[t + 1], c = mesh->indices[t + 2];
        // The cross product of the edges from a to b and from a to c points to the side from which
        // the corners run counter-clockwise. Its length is twice the triangle's area, so it is
        // zero for a collapsed one.
        const Vec3 facing = glm::cross(mesh->positions[b] - mesh->positions[a],
                                       mesh->positions[c] - mesh->positions[a]);
        ASSERT_GT(glm::length(facing), 0.0f) << "degenerate triangle " << t / 3;
        const Vec3 normal = mesh->normals[a] + mesh->normals[b] + mesh->normals[c];
        EXPECT_GT(glm::dot(facing, normal), 0.0f) << "triangle " << t / 3 << " winds inwards";
        if (GetParam().closed) {
            // The origin lies inside a closed shape, so the way from it to the triangle's middle
            // leads outwards. This catches a face whose winding and normals are both flipped,
            // which the check against the normals would pass.
            const Vec3 middle =
                (mesh->positions[a] + mesh->positions[b] + mesh->positions[c]) / 3.0f;
            EXPECT_GT(glm::dot(facing, middle), 0.0f) << "triangle " << t / 3 << " faces in";
        }
    }
}

// The counts follow from the rings. The sphere's 9 rings make 8 bands: 6 inner ones of 16 * 2
// triangles and 2 at the poles of 16, 224 in all. The capsule's 6 rings make 3 inner bands of 16
// and 2 pole bands of 8, 64 in all.
INSTANTIATE_TEST_SUITE_P(
    Table,
    Primitives,
    ::testing::Values(Primitive{"box",
                                [] {
                                    return makeBox({2, 1, 3});
                                },
                                24, 12, true},
                      Primitive{"plane",
                                [] {
                                    return makePlane({4, 2});
                                },
                                4, 2, false},
                      // Side: 2 rings of 9; each cap: a centre and 9 rim points.
                      Primitive{"cylinder", [] { return makeCylinder(0.5f, 2, 8); }, 18 + 2 * 10,
                                16 + 2 * 8, true},
                      Primitive{"cone", [] { return makeCone(1, 2, 6); }, 14 + 8, 6 + 6, true},
                      // 9 rings of 17 points, the pole rings without their collapsed triangles.
                      Primitive{"sphere", [] { return makeSphere(1, 16); }, 9 * 17,
                                16 * 2 * 6 + 16 * 2, true},
                      Primitive{"capsule", [] { return makeCapsule(0.5f, 2, 8); }, 6 * 9,
                                8 * 2 * 3 + 8 * 2, true},
                      Primitive{"terrain",
                                [] {
                                    // 3 rows of 5 heights are 15 vertices and 2 * 4 cells of two
                                    // triangles.
                                    return makeTerrain({4, 2}, 3, 5, std::vector<float>(15, 1.0f));
                                },
                                15, 2 * 4 * 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Primitives, SizesAreOverallExtents) {
    EXPECT_EQ(makeBox({2, 1, 3})->boundsMax, Vec3(1, 0.5f, 1.5f));
    // A capsule's height includes its round ends: 3 in all puts the top at 1.5.
    EXPECT_NEAR(makeCapsule(0.5f, 3, 8)->boundsMax.y, 1.5f, 1e-5f);
    EXPECT_NEAR(makeCylinder(0.5f, 3, 8)->boundsMin.y, -1.5f, 1e-5f);
    EXPECT_NEAR(makeSphere(2, 8)->boundsMax.y, 2.0f, 1e-5f);
    // A capsule shorter than its width is a sphere, not an inside-out shape.
    EXPECT_NEAR(makeCapsule(1, 0.5f, 8)->boundsMax.y, 1.0f, 1e-5f);
}

TEST(Primitives, BoxFaceColoursGoToTheirFaces) {
    BoxFaceColors faces{Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1},
                        Color{1, 1, 0, 1}, Color{0, 1, 1, 1}, Color{1, 0, 1, 1}};
    const auto mesh = makeBox({1, 1, 1}, faces);
    // The face order that the colours follow: +X, -X, +Y, -Y, +Z, -Z.
    const Vec3 outward[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (std::size_t v = 0; v < mesh->vertexCount(); ++v)
        for (int f = 0; f < 6; ++f)
            if (mesh->normals[v] == outward[f]) {
                EXPECT_EQ(mesh->colors[v], faces[std::size_t(f)]);
            }
}

TEST(Primitives, TerrainLiesAsTheColliderReadsIt) {
    // Two rows along +Z of three heights along +X, over 4 × 2: the first height at the origin.
    const auto mesh = makeTerrain({4, 2}, 2, 3, {0, 1, 2, 10, 11, 12});
    // Vertices run row by row, so index = row * 3 + column. Index 2 is the end of the first row at
    // x = 4, and index 3 starts the second row at z = 2.
    EXPECT_EQ(mesh->positions[0], Vec3(0, 0, 0));
    EXPECT_EQ(mesh->positions[2], Vec3(4, 2, 0));
    EXPECT_EQ(mesh->positions[3], Vec3(0, 10, 2));
    // The ground rises towards +X and +Z: its normals lean the other way.
    EXPECT_LT(mesh->normals[1].x, 0.0f);
    EXPECT_LT(mesh->normals[1].z, 0.0f);
    EXPECT_GT(mesh->normals[1].y, 0.0f);
    // Two heights cannot fill a 2 by 3 grid; the result is a mesh without vertices, not a null
    // pointer.
    EXPECT_EQ(makeTerrain({4, 2}, 2, 3, {1, 2})->vertexCount(), 0u);
}

} // namespace
} // namespace hf::test
