// A scene whose navigation grid would be more than a build may hold is refused before anything is
// allocated, saying what to change, and its agents stand still; every other scene still builds.
#include "game/registration.h"
#include "nav_range.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/scene/scene_loader.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace hf::testing {
namespace {

// `floors` squares `side` units across, one above another, 0.5 apart.
NavGeometry stackedFloors(float side, int floors) {
    NavGeometry g;
    for (int f = 0; f < floors; ++f) {
        const float y = 0.5f * static_cast<float>(f);
        const int base = static_cast<int>(g.vertices.size() / 3);
        g.vertices.insert(g.vertices.end(), {0, y, 0, side, y, 0, side, y, side, 0, y, side});
        g.triangles.insert(g.triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    return g;
}
// A path `length` units long and one wide.
NavGeometry strip(float length) {
    NavGeometry g;
    g.vertices = {0, 0, 0, length, 0, 0, length, 0, 1, 0, 0, 1};
    g.triangles = {0, 2, 1, 0, 3, 2};
    return g;
}

struct Oversized {
    const char* what;
    NavGeometry geometry;
    float cellSize;
    const char* error; // the start of the builder's reason
};
void PrintTo(const Oversized& c, std::ostream* os) { *os << c.what; }

class OversizedGrid : public ::testing::TestWithParam<Oversized> {};

TEST_P(OversizedGrid, IsRefusedBeforeTheBuild) {
    NavBuildSettings settings;
    settings.cellSize = GetParam().cellSize;
    const NavMeshBuild build = buildNavMesh(GetParam().geometry, settings);
    EXPECT_TRUE(build.data.empty());
    EXPECT_EQ(build.error.rfind(GetParam().error, 0), 0u) << build.error;
}

INSTANTIATE_TEST_SUITE_P(
    Grids, OversizedGrid,
    ::testing::Values(
        Oversized{"ground 2000 across", stackedFloors(2000, 1), 0.2f,
                  "the static colliders span 10000 x 10000 cells of 0.2 units, more than "
                  "16777216 cells"},
        Oversized{"ground 1100 across on quarter cells", stackedFloors(1100, 1), 0.25f,
                  "the static colliders span 4400 x 4400 cells"},
        Oversized{"a path longer than the tile's coordinates reach", strip(90000), 1.0f,
                  "the static colliders span 90000 x 1 cells"},
        Oversized{"forty floors of 600 across", stackedFloors(600, 40), 0.2f,
                  "the static colliders could leave more than 67108864 spans"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// The nav range with its ground made `side` units across, loaded as a scene file.
std::unique_ptr<Scene> rangeWithGround(Engine& engine, float side) {
    nlohmann::json doc =
        nlohmann::json::parse(std::ifstream(std::string(HF_ASSETS_DIR) + "/scenes/nav_range.json"));
    for (auto& object : doc["objects"])
        if (object["id"] == "ground")
            for (auto& component : object["components"])
                if (component["type"] == "BoxCollider") {
                    component["size"][0] = side;
                    component["size"][2] = side;
                }
    std::vector<std::string> errors;
    auto scene = loadSceneFromText(engine, doc.dump(), "nav_range.json", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return scene;
}

TEST(NavBuildBounds, ARangeWithAGroundTwoThousandAcrossLoadsWithoutAMeshAndItsAgentsStand) {
    CacheHome cache;
    Engine engine;
    registerEverything(engine);
    std::unique_ptr<Scene> scene = rangeWithGround(engine, 2000.0f);
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->system<NavigationSystem>()->hasMesh());
    EXPECT_TRUE(logHas(engine, "NAV: no navigation mesh for scene \"nav range\": the static "
                               "colliders span 10000 x 10000 cells"));
    GameObject* walker = scene->find("walker");
    ASSERT_TRUE(walker);
    const Vec3 start = walker->transform().position();
    walker->get<NavAgent>()->setDestination(Vec3(0.0f, 0.0f, 6.0f));
    ASSERT_TRUE(engine.setScene(std::move(scene)));
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60.0);
    EXPECT_EQ(walker->transform().position(), start);
}

} // namespace
} // namespace hf::testing
