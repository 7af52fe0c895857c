// Collider fields as scene files give them: the mesh and height-field forms, their errors (with
// the JSON path), and a degenerate mesh that the log reports instead of crashing.
#include "physics_fixture.h"

#include "platform/physics/terrain_collider.h"

#include <nlohmann/json.hpp>

namespace hf::test {
namespace {

// Loads collider fields from JSON text, as a scene file would give them, and checks the shape that
// results or the error that names the faulty place. The load() helper passes a fixed path to the
// field and hands back the errors, so an empty list means success. A load that fails must leave
// the earlier shape in place, which the tests show by loading or setting a good one first. The
// last tests step or query the physics world to see that a degenerate mesh holds nothing up and
// that object scale reaches the shapes.
class NoRefs final : public RefResolver {
public:
    GameObject* findObject(std::string_view) const override { return nullptr; }
};

// The text must be well-formed JSON, since parse throws otherwise; only its content may be wrong.
// Every error is expected to begin with the path given here.
std::vector<std::string> load(CustomField& field, const char* text) {
    std::vector<std::string> errors;
    field.load(nlohmann::json::parse(text), NoRefs{}, "/objects/0/components/0/mesh", errors);
    return errors;
}

class ColliderFields : public PhysicsFixture {};

TEST_F(ColliderFields, SceneFilesKnowEveryClassAndField) {
    // The vectors are compared whole, so the order of the fields counts as well as their names. A
    // field that is added, renamed or moved has to be changed here too.
    const std::vector<std::pair<const char*, std::vector<std::string>>> expected = {
        {"BoxCollider",
         {"isTrigger", "center", "contactOffset", "friction", "restitution", "layer",
          "collidesWith", "size"}},
        {"SphereCollider",
         {"isTrigger", "center", "contactOffset", "friction", "restitution", "layer",
          "collidesWith", "radius"}},
        {"CapsuleCollider",
         {"isTrigger", "center", "contactOffset", "friction", "restitution", "layer",
          "collidesWith", "radius", "height", "direction"}},
        {"MeshCollider",
         {"isTrigger", "center", "contactOffset", "friction", "restitution", "layer",
          "collidesWith", "mesh"}},
        {"TerrainCollider",
         {"isTrigger", "center", "contactOffset", "friction", "restitution", "layer",
          "collidesWith", "heights"}},
        {"Rigidbody",
         {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "detectCollisions"}},
        {"CharacterController",
         {"center", "radius", "height", "stepOffset", "slopeLimit", "skinWidth", "contactOffset"}},
    };
    for (const auto& [name, fields] : expected) {
        auto component = engine.registry().create(name);
        ASSERT_TRUE(component) << name;
        std::vector<std::string> names;
        for (const auto& f : component->fields()) names.emplace_back(f.name);
        EXPECT_EQ(names, fields) << name;
    }
}

TEST_F(ColliderFields, MeshFormsBuildTheirTriangles) {
    auto& mesh = object("m", {0, 0, 0}).add<MeshCollider>();
    EXPECT_TRUE(load(mesh.mesh, R"({"grid": {"size": [8, 4], "cell": 2}})").empty());
    EXPECT_EQ(mesh.vertices().size(), 15u);             // 5 × 3
    EXPECT_EQ(mesh.triangles().size(), 4u * 2 * 2 * 3); // 4 × 2 cells, two triangles each
    // Loaded over the grid, so the summary below also shows that a good load replaces the old
    // mesh.
    EXPECT_TRUE(load(mesh.mesh, R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0,2,1]})")
                    .empty());
    // dump() gives counts, not the data: three vertices, and one triangle rather than three
    // indices.
    EXPECT_EQ(mesh.mesh.dump(), nlohmann::json::parse(R"({"vertices": 3, "triangles": 1})"));
}

struct BadField {
    const char* name;
    const char* json;
    // Added to the path load() uses; empty means the mesh field itself is at fault.
    const char* path; // where the error points
};

class BadMeshes : public ColliderFields, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadMeshes, NameThePathAndLeaveTheMeshAlone) {
    auto& mesh = object("m", {0, 0, 0}).add<MeshCollider>();
    // One cell of 2 x 2, so two triangles and 6 indices: the count that must still be there after
    // the bad load.
    mesh.setGrid({2, 2}, 2);
    auto errors = load(mesh.mesh, GetParam().json);
    ASSERT_EQ(errors.size(), 1u);
    // The colon closes the path, so an error at /triangles/2 cannot pass for one at /triangles.
    EXPECT_EQ(
        errors[0].rfind(std::string("/objects/0/components/0/mesh") + GetParam().path + ":", 0), 0u)
        << errors[0];
    EXPECT_EQ(mesh.triangles().size(), 6u);
}

// Each text parses as JSON and must give exactly one error. A path ends at the element at fault
// where there is one: with two vertices the highest valid index is 1, so the 2 in third place is
// reported as /triangles/2.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    BadMeshes,
    ::testing::Values(
        BadField{"notAnObject", "[1, 2]", ""},
        BadField{"indexOutOfRange", R"({"vertices": [[0,0,0],[1,0,0]], "triangles": [0,1,2]})",
                 "/triangles/2"},
        BadField{"notTriples", R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0,1]})",
                 "/triangles"},
        BadField{"shortVertex", R"({"vertices": [[0,0,0],[1,0]], "triangles": [0,1,1]})",
                 "/vertices/1"},
        BadField{"unknownKey", R"({"vertices": [], "triangles": [], "colour": 1})", "/colour"},
        BadField{"gridWithoutCell", R"({"grid": {"size": [4, 4]}})", "/grid"},
        BadField{"negativeCell", R"({"grid": {"size": [4, 4], "cell": -1}})", "/grid/cell"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColliderFields, HeightFieldLoadsAndCarriesABody) {
    // With a size of 4 x 4 and its corner at (-2, 0, -2), the land is centred on the world's
    // origin, where the ray below comes down on the peak.
    auto& terrain = object("land", {-2, 0, -2}).add<TerrainCollider>();
    EXPECT_TRUE(
        load(terrain.heights, R"({"size": [4, 4], "rows": [[0, 0, 0], [0, 1, 0], [0, 0, 0]]})")
            .empty());
    // The second row is one short. The bad field has two rows, so rows() still being 3 shows that
    // the first load was kept.
    auto errors = load(terrain.heights, R"({"size": [4, 4], "rows": [[0, 0], [0]]})");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/rows/1:"), std::string::npos) << errors[0];
    EXPECT_EQ(terrain.rows(), 3);

    // The middle of the grid stands at height 1, over the object's origin plus half the size.
    auto hit = world().raycast({0, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &terrain);
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-4f);
}

TEST_F(ColliderFields, ADegenerateMeshIsReportedOnceAndTakesPartInNothing) {
    auto& mesh = object("flat", {0, 0, 0}).add<MeshCollider>();
    // Three points on one line: a triangle without area.
    mesh.setMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2});
    auto& cube = box("cube", {1, 1, 0}, {1, 1, 1});
    body(cube);
    steps(40);
    EXPECT_LT(position(cube).y, -1.0f); // nothing held it
    // The 40 steps above gave the same fault many chances to be logged, so a count of 1 shows it
    // is not repeated.
    int reports = 0;
    for (const auto& line : engine.log().all())
        if (line.rfind("PHYSICS: ", 0) == 0 && line.find("\"flat\"") != std::string::npos)
            ++reports;
    EXPECT_EQ(reports, 1);
}

TEST_F(ColliderFields, ObjectScaleAppliesToShapes) {
    auto& ball = sphere("ball", {0, 0, 5}, 0.5f);
    ball.transform().setLocalScale({1, 3, 2}); // a sphere takes the largest axis
    auto& crate = box("crate", {0, 0, -5}, {1, 1, 1});
    crate.transform().setLocalScale({1, 1, 4});
    auto ahead = world().raycast({0, 0, 0}, {0, 0, 1}, 10);
    auto behind = world().raycast({0, 0, 0}, {0, 0, -1}, 10);
    ASSERT_TRUE(ahead && behind);
    // The radius 0.5 grows by the largest axis, 3, to 1.5. The crate's half depth of 0.5 grows by
    // its z scale of 4 to 2.
    EXPECT_NEAR(ahead->distance, 5.0f - 1.5f, 1e-3f);
    EXPECT_NEAR(behind->distance, 5.0f - 2.0f, 1e-3f);
}

} // namespace
} // namespace hf::test
