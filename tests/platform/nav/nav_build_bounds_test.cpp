// A scene whose navigation grid would be more than a build may hold is refused at load, and a build
// over such geometry is refused before anything is allocated, saying what to change.
#include "game/registration.h"
#include "nav_range.h"
#include "platform/nav/detail/nav_mesh_builder.h"
#include "platform/scene/scene_loader.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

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
    Grids,
    OversizedGrid,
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

// The nav range with its ground made `side` units across, as `edit` leaves it, loaded as a file.
std::vector<std::string> loadRangeWithGround(float side,
                                             const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json doc =
        nlohmann::json::parse(std::ifstream(std::string(HF_ASSETS_DIR) + "/scenes/nav_range.json"));
    for (auto& object : doc["objects"])
        if (object["id"] == "ground")
            for (auto& component : object["components"])
                if (component["type"] == "BoxCollider") {
                    component["size"][0] = side;
                    component["size"][2] = side;
                }
    edit(doc);
    Engine engine;
    registerEverything(engine);
    std::vector<std::string> errors;
    loadSceneFromText(engine, doc.dump(), "nav_range.json", errors);
    return errors;
}

void removeObject(nlohmann::json& doc, const std::string& id) {
    auto& objects = doc["objects"];
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if ((*it)["id"] == id) {
            objects.erase(it);
            return;
        }
}

// Refused at load, like any value a scene cannot work with: at the settings' cell size, or at the
// first agent where the scene leaves the settings to their defaults. Without agents no mesh is
// built, so a ground of any size loads.
TEST(NavBuildBounds, AGroundTwoThousandAcrossIsRefusedAtLoadWithItsPath) {
    CacheHome cache;
    const std::string why = ": no navigation mesh can be built: the static colliders span 10000 x "
                            "10000 cells of 0.2 units, more than 16777216 cells; raise cellSize or "
                            "make the ground smaller";
    EXPECT_EQ(loadRangeWithGround(2000.0f, [](nlohmann::json&) {}),
              std::vector<std::string>{"nav_range.json: /objects/2/components/0/cellSize" + why});
    // Without the settings object every index after it moves down by one: the walker is 16.
    EXPECT_EQ(
        loadRangeWithGround(2000.0f, [](nlohmann::json& doc) { removeObject(doc, "navSettings"); }),
        std::vector<std::string>{"nav_range.json: /objects/16/components/0" + why});
    EXPECT_EQ(loadRangeWithGround(2000.0f,
                                  [](nlohmann::json& doc) {
                                      for (const char* id : {"walker", "runner", "gated"})
                                          removeObject(doc, id);
                                  }),
              std::vector<std::string>{});
}

} // namespace
} // namespace hf::testing
