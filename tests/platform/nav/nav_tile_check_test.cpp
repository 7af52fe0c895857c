// The check of a stored tile before Detour is handed it: every tile the builder makes passes, and
// a tile with any count or index Detour would trust wrongly is refused, saying what is wrong.
#include "crafted_tile.h"
#include "nav_range.h"

#include "platform/nav/detail/nav_mesh_builder.h"
#include "platform/nav/detail/nav_tile_check.h"
#include "platform/nav/nav_mesh_settings.h"

#include <cmath>
#include <limits>

namespace hf::testing {
namespace {

// A floor of 40 x 40 with a block on it: several polygons with neighbours, detail triangles and a
// bounding-volume tree.
std::vector<unsigned char> floorWithABlock() {
    NavGeometry g;
    g.vertices = {-20, 0, -20, 20, 0, -20, 20, 0, 20, -20, 0, 20, -5, 0, -1, 5,  0, -1,
                  5,   0, 1,   -5, 0, 1,   -5, 2, -1, 5,   2, -1, 5,  2, 1,  -5, 2, 1};
    g.triangles = {0, 2, 1, 0, 3, 2, 8, 10, 9, 8, 11, 10, 4, 5, 9, 4, 9, 8, 6, 7, 11, 6, 11, 10};
    NavMeshBuild build = buildNavMesh(g, NavBuildSettings{});
    EXPECT_EQ(build.error, "");
    return build.data;
}

std::string problemOf(const std::vector<unsigned char>& tile) {
    return navTileProblem(tile.data(), tile.size());
}

TEST(NavTileCheck, PassesEveryTileTheBuilderMakesForTheGamesScenes) {
    ASSERT_EQ(problemOf(floorWithABlock()), "");
    for (const char* name : {"nav range", "enemies range", "test 2"}) {
        Session s;
        s.open(name);
        Scene& scene = *s.engine().scene();
        NavBuildSettings settings;
        if (const auto& found = scene.componentsOf<NavMeshSettings>(); !found.empty())
            settings = found.front()->settings();
        const NavMeshBuild build = buildNavMesh(collectNavGeometry(scene), settings);
        ASSERT_EQ(build.error, "") << name;
        EXPECT_EQ(problemOf(build.data), "") << name;
    }
}

class CraftedTileCheck : public ::testing::TestWithParam<Craft> {};

TEST_P(CraftedTileCheck, IsRefusedSayingWhy) {
    CraftedTile tile(floorWithABlock());
    GetParam().apply(tile);
    EXPECT_NE(problemOf(tile.bytes).find(GetParam().problem), std::string::npos)
        << "said: \"" << problemOf(tile.bytes) << "\"";
}

INSTANTIATE_TEST_SUITE_P(Tiles, CraftedTileCheck, ::testing::ValuesIn(kTileCrafts), craftName);

} // namespace
} // namespace hf::testing
