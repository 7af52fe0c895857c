// Builds Detour navigation mesh data (one tile) from world triangles with Recast.
#pragma once

#include "platform/nav/detail/nav_geometry.h"
#include "platform/nav/nav_mesh_settings.h"

#include <string>
#include <vector>

namespace hf {

// What the tile tells of each polygon: its Recast area (a door's region, or plain ground) and the
// flags that the agents' filter reads. A shut door's polygons get kNavShutDoorFlag at run time.
inline constexpr unsigned char kNavDoorArea = 1;
inline constexpr unsigned short kNavWalkableFlag = 1;
inline constexpr unsigned short kNavShutDoorFlag = 2;

struct NavMeshBuild {
    std::vector<unsigned char> data; // a Detour tile, empty when the build failed
    int polygons = 0;
    std::string error; // why there is no tile
};

NavMeshBuild buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings);

// Why a build over this geometry would hold more than one build may (too many cells or spans),
// saying what to change; empty when it would not. Cheap: nothing is allocated for the grid.
std::string navGridProblem(const NavGeometry& geometry, const NavBuildSettings& settings);

} // namespace hf
