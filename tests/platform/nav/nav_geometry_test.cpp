// What the navigation mesh is built from: static, solid colliders only.
#include "platform/core/engine.h"
#include "platform/nav/detail/nav_geometry.h"
#include "platform/nav/nav_door.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace hf {
namespace {

// Builds small scenes, runs collectNavGeometry on them and checks the flat lists it returns: three
// floats for each vertex, three indices for each triangle. The table of cases counts triangles, so
// a collider that must be left out shows up as 0. The later tests look at winding, which decides
// which side of a triangle is up, and at the door volumes gathered beside the triangles. Each test
// makes its own Engine and Scene, so nothing carries over between them.
struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table below must capture nothing.
    void (*make)(Scene& scene);
    std::size_t triangles;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Case. Without
// it a failure would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class NavGeometryOf : public ::testing::TestWithParam<Case> {};

TEST_P(NavGeometryOf, TakesOnlyWhatStandsStill) {
    Engine engine;
    Scene scene(engine, "geometry");
    GetParam().make(scene);
    const NavGeometry geometry = collectNavGeometry(scene);
    EXPECT_EQ(geometry.triangles.size() / 3, GetParam().triangles);
    // The cast turns a negative index into a huge number, so it fails the same check as one past
    // the end.
    for (int index : geometry.triangles)
        ASSERT_LT(static_cast<std::size_t>(index), geometry.vertices.size() / 3);
}

// Size and position stay at their defaults: the cases count triangles, and a box gives 6 faces of
// 2, so 12, wherever it stands.
BoxCollider& box(Scene& scene, const char* id) { return scene.createObject(id).add<BoxCollider>(); }

// Tests are named by index because gtest allows no spaces or brackets in a name, and the
// descriptions have both.
INSTANTIATE_TEST_SUITE_P(
    Colliders,
    NavGeometryOf,
    ::testing::Values(
        Case{"a static box", [](Scene& s) { box(s, "wall"); }, 12},
        Case{"a trigger", [](Scene& s) { box(s, "zone").isTrigger = true; }, 0},
        Case{"a disabled box", [](Scene& s) { box(s, "off").setEnabled(false); }, 0},
        Case{"a box on an inactive object",
             [](Scene& s) { box(s, "hidden").gameObject().setActive(false); }, 0},
        Case{"a box on a kinematic body (a door)",
             [](Scene& s) { box(s, "door").gameObject().add<Rigidbody>().setKinematic(true); }, 0},
        Case{"a box under a moving body",
             [](Scene& s) {
                 // The body sits on the parent and the collider on a child without one, so the
                 // count is 0 only if the parents are looked at too.
                 GameObject& cart = s.createObject("cart");
                 cart.add<Rigidbody>();
                 box(s, "side").transform().setParent(&cart.transform(), false);
             },
             0},
        Case{"a static leaf under a door",
             [](Scene& s) {
                 // No Rigidbody anywhere here: the NavDoor on the parent is the one thing that
                 // keeps the leaf out.
                 GameObject& door = s.createObject("door");
                 door.add<NavDoor>();
                 box(s, "leaf").transform().setParent(&door.transform(), false);
             },
             0},
        Case{"a mesh ground",
             [](Scene& s) {
                 // A size of 8 with cells of 4 gives 2 x 2 cells of two triangles each, so 8.
                 s.createObject("ground").add<MeshCollider>().setGrid({8, 8}, 4);
             },
             8},
        Case{"a terrain of 3 x 3 heights",
             [](Scene& s) {
                 // 3 x 3 heights are the corners of 2 x 2 cells, again 8 triangles.
                 s.createObject("hills").add<TerrainCollider>().setHeights(
                     {10, 10}, 3, 3, {0, 1, 0, 1, 2, 1, 0, 1, 0});
             },
             8}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(NavGeometry, EveryGroundTriangleFacesUpAndABoxFacesOut) {
    Engine engine;
    Scene scene(engine, "geometry");
    MeshCollider& ground = scene.createObject("ground").add<MeshCollider>();
    // One triangle listed clockwise seen from above, one counter-clockwise.
    ground.setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 1, 2, 1, 2, 3});
    BoxCollider& wall = box(scene, "wall");
    wall.transform().setPosition({5, 1, 5});
    const NavGeometry g = collectNavGeometry(scene);
    // 12 triangles for the box and 2 for the mesh, three indices each: 42.
    ASSERT_EQ(g.triangles.size(), 3u * 14);
    auto vertex = [&](int i) {
        return Vec3(g.vertices[3 * i], g.vertices[3 * i + 1], g.vertices[3 * i + 2]);
    };
    for (std::size_t t = 0; t < g.triangles.size(); t += 3) {
        const Vec3 a = vertex(g.triangles[t]), b = vertex(g.triangles[t + 1]),
                   c = vertex(g.triangles[t + 2]);
        // The cross product points to the side from which a, b, c run counter-clockwise. As
        // listed, the first ground triangle gives (0, -1, 0) and the second (0, 1, 0), so the
        // collector has to turn the first one over.
        const Vec3 normal = glm::cross(b - a, c - a);
        // Boxes are gathered first.
        if (t / 3 < 12) {
            // The box is convex and (5, 1, 5) is its middle, so a normal faces out exactly when it
            // agrees with the direction from there to the triangle's centre.
            const Vec3 fromMiddle = (a + b + c) / 3.0f - Vec3(5, 1, 5);
            EXPECT_GT(glm::dot(normal, fromMiddle), 0.0f) << "box triangle " << t / 3;
        } else {
            EXPECT_GT(normal.y, 0.0f) << "ground triangle " << t / 3;
        }
    }
}

TEST(NavGeometry, ADoorsRegionIsItsBoxOnTheGroundTurnedWithItsObject) {
    Engine engine;
    Scene scene(engine, "geometry");
    box(scene, "ground");
    GameObject& hinge = scene.createObject("hinge");
    hinge.transform().setPosition({10, 1, -8.8f});
    hinge.transform().setEulerAngles({0, 270, 0}); // its x runs along the world's z
    NavDoor& door = hinge.add<NavDoor>();
    // Local x becomes world +z, so the box's middle is at z = -8.8 + 0.8 = -8 and it spans z from
    // -8.8 to -7.2 and x from 9.4 to 10.6. In height it is 1 either side of y = 1, hence bottom 0
    // and top 2.
    door.center = {0.8f, 0, 0};
    door.size = {1.6f, 2, 1.2f};
    const NavGeometry g = collectNavGeometry(scene);
    ASSERT_EQ(g.doors.size(), 1u);
    const NavDoorVolume& v = g.doors[0];
    EXPECT_NEAR(v.bottom, 0.0f, 1e-5f);
    EXPECT_NEAR(v.top, 2.0f, 1e-5f);
    struct Point {
        Vec3 at;
        bool inside;
    };
    // 1.2 across the wall at x = 10, 1.6 along it from z = -8.8.
    for (const Point& p :
         {Point{{10, 0, -8}, true}, Point{{10.55f, 0, -7.25f}, true},
          Point{{9.45f, 0, -8.75f}, true}, Point{{10.7f, 0, -8}, false},
          Point{{10, 0, -7.1f}, false}, Point{{10, 0, -8.9f}, false}, Point{{10, 2.5f, -8}, false}})
        EXPECT_EQ(v.holds(p.at, 0.0f), p.inside) << p.at.x << ", " << p.at.y << ", " << p.at.z;
    // 10.65 is 0.05 past the edge at 10.6, so only the margin of 0.1 lets it in.
    EXPECT_TRUE(v.holds({10.65f, 0, -8}, 0.1f)) << "within the margin";

    // Mirrored (the box now runs from z = -8.8 the other way), the footprint still goes round the
    // one way that holds() reads.
    hinge.transform().setLocalScale({-1, 1, 1});
    // Collected afresh, as g was taken before the scale changed. The mirrored box spans z from
    // -10.4 to -8.8, with -9.6 in its middle.
    EXPECT_TRUE(collectNavGeometry(scene).doors[0].holds({10, 0, -9.6f}, 0.0f));
}

} // namespace
} // namespace hf
