/*
 * Builds a single Detour tile from collected geometry with Recast: triangles become a height
 * field, then walkable regions, outlines, polygons and height detail, and finally one block of
 * bytes. Before the large allocations it estimates the grid's size and refuses geometry that would
 * need too much memory. The same estimate can be asked for on its own, so a scene can be checked
 * without a build. Failures come back as text in the result's `error`, and the Recast structures
 * free themselves on every way out.
 */
#include "platform/nav/detail/nav_mesh_builder.h"

#include "platform/core/field_checks.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace hf {

namespace {

// Recast's structures must go back through its own free functions. With these overloads one
// deleter serves each type, and an early return frees what was built so far.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// A build's memory goes with the grid's cells and with the spans the triangles leave in them
// (about 50 bytes a cell for flat ground). These keep it near a gigabyte at most: a level of
// 1024 x 1024 units on quarter-unit cells (the farm is 180 across), with four spans a cell.
constexpr double kMaxGridCells = 4096.0 * 4096.0;
// The cell limit is 16,777,216, which makes this 67,108,864 spans.
constexpr double kMaxSpans = 4.0 * kMaxGridCells;
// The tile format keeps cell coordinates in 16 bits.
constexpr double kMaxGridSide = 60000.0;

std::string countText(double count) { return std::to_string(static_cast<long long>(count)); }

// At most how many spans rasterising the triangles can leave in the grid: a triangle touches no
// more cells than its footprint grown by a cell on every side covers, nor more than its bounding
// box holds. Stops counting once past `limit`.
double spanBound(const NavGeometry& geometry, const rcConfig& cfg, double limit) {
    const auto& v = geometry.vertices;
    const auto& t = geometry.triangles;
    double total = 0.0;
    // A triangle with corners at (0,0), (10,0) and (0,10) in cells has area 50: its grown
    // footprint is 50 + 2 * 20 + 4 = 94 and its box 11 * 11 = 121, so 94 counts. For a wall 10
    // cells long and seen edge-on, the box of 11 beats the grown 24.
    for (std::size_t i = 0; i + 2 < t.size() && total <= limit; i += 3) {
        double x[3], z[3];
        for (int k = 0; k < 3; ++k) {
            const std::size_t at = 3 * static_cast<std::size_t>(t[i + static_cast<std::size_t>(k)]);
            // Measured in cells from the grid's corner, in double so that large coordinates lose
            // little.
            x[k] = (static_cast<double>(v[at]) - cfg.bmin[0]) / cfg.cs;
            z[k] = (static_cast<double>(v[at + 2]) - cfg.bmin[2]) / cfg.cs;
        }
        const double area =
            std::abs((x[1] - x[0]) * (z[2] - z[0]) - (x[2] - x[0]) * (z[1] - z[0])) / 2.0;
        const auto [minX, maxX] = std::minmax({x[0], x[1], x[2]});
        const auto [minZ, maxZ] = std::minmax({z[0], z[1], z[2]});
        const double grown = area + 2.0 * ((maxX - minX) + (maxZ - minZ)) + 4.0;
        const double box = (std::floor(maxX) - std::floor(minX) + 1.0) *
                           (std::floor(maxZ) - std::floor(minZ) + 1.0);
        total += std::min(grown, box);
    }
    return total;
}

// Why the grid over the geometry is more than one build may hold; empty when it is not.
std::string gridProblem(const NavGeometry& geometry, const rcConfig& cfg) {
    // Has to come first: comparisons with NaN are false, so a broken bound would pass the limits
    // below.
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isfinite(cfg.bmin[axis]) || !std::isfinite(cfg.bmax[axis]))
            return "the colliders have no finite bounds";
    // Ground 180 units across on cells of 0.2 gives 900 x 900, or 810,000 cells. Kept in double,
    // the product cannot overflow as an int could.
    const double width = std::ceil((static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs);
    const double depth = std::ceil((static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs);
    const std::string cells = "cells of " + fieldNumberText(cfg.cs) + " units";
    if (width > kMaxGridSide || depth > kMaxGridSide || width * depth > kMaxGridCells)
        return "the static colliders span " + countText(width) + " x " + countText(depth) + " " +
               cells + ", more than " + countText(kMaxGridCells) +
               " cells; raise cellSize or make the ground smaller";
    // Comes after the grid limits because it walks the triangles, while those need only the
    // bounds.
    if (spanBound(geometry, cfg, kMaxSpans) > kMaxSpans)
        return "the static colliders could leave more than " + countText(kMaxSpans) +
               " spans in the grid of " + cells +
               " (floors stacked over floors); raise cellSize or bake less";
    return {};
}

NavMeshBuild failed(std::string why) {
    NavMeshBuild build;
    build.error = std::move(why);
    return build;
}

} // namespace

// Runs the same test as the build, so the two agree. Only the cell size and the bounds are filled
// in because the test reads nothing else of the configuration. Empty geometry is no grid problem;
// the build reports it separately.
std::string navGridProblem(const NavGeometry& geometry, const NavBuildSettings& settings) {
    if (geometry.empty()) return {};
    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    rcCalcBounds(geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3), cfg.bmin,
                 cfg.bmax);
    return gridProblem(geometry, cfg);
}

NavMeshBuild buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings) {
    if (geometry.empty()) return failed("no static ground or walls to walk on");
    const float* verts = geometry.vertices.data();
    const int vertCount = static_cast<int>(geometry.vertices.size() / 3);
    const int* tris = geometry.triangles.data();
    const int triCount = static_cast<int>(geometry.triangles.size() / 3);

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentSlope;
    // Sizes become whole cells, rounded against the agent: height and radius up, climb down. On
    // cells of 0.3 a radius of 0.4 becomes 2 cells, and on cell heights of 0.1 a climb of 0.35
    // becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    // Counted in cells, so 12 units on cells of 0.2 are 60.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are counted in cells, so their real size follows cellSize: at 0.2, 64 cells
    // cover 2.56 square units and 400 cover 16. Isolated regions below the first are dropped, and
    // those below the second are merged into neighbours where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, vertCount, cfg.bmin, cfg.bmax);
    // Before anything is allocated: a height field too large fails slowly, or not at all.
    if (std::string problem = gridProblem(geometry, cfg); !problem.empty())
        return failed(std::move(problem));
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return failed("out of memory for the height field");
    // Starts at zero, Recast's unwalkable area, because the marking below sets only triangles
    // within the slope limit.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertCount, tris, triCount,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, vertCount, tris, areas.data(), triCount, *solid,
                              cfg.walkableClimb))
        return failed("the triangles could not be rasterised");
    // The order counts. The first filter makes low obstacles an agent can step over walkable
    // again; the ledge filter must follow, or that would undo part of its work. The last removes
    // spans with too little clearance.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        return failed("the compact height field could not be built");
    // The compact field replaces this one; freeing it here lowers the peak memory of the steps
    // that follow.
    solid.reset();
    // Pulls the walkable area back from walls and drops by the agent's radius, so that an agent
    // can be treated as a point on the mesh.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact))
        return failed("the walkable regions could not be built");
    // After the erosion, so that a doorway keeps the width the walls leave it; regions then part
    // at the door's edges and its polygons are its own.
    for (const NavDoorVolume& door : geometry.doors)
        rcMarkConvexPolyArea(&ctx, door.corners.data(), 4, door.bottom, door.top, kNavDoorArea,
                             *compact);
    // The regions grow from the distance field, so it must be built first. The border is 0 because
    // a lone tile has no neighbours to overlap.
    if (!rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return failed("the walkable regions could not be built");

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return failed("the region outlines could not be built");
    RecastPtr<rcPolyMesh> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly))
        return failed("the polygons could not be built");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
        return failed("the height detail could not be built");
    // Caught here so that the message names the cause; Detour would only refuse the input.
    if (poly->npolys == 0) return failed("no ground is wide and high enough for the agents");
    // Polygons name their vertices in 16 bits, and 0xffff is Recast's mark for an unused corner.
    if (poly->nverts >= 0xffff) return failed("too many vertices for one tile; raise cellSize");
    // Detour's query filters select polygons by flags. Ground and doors both get the walkable
    // flag, while the area id still tells a door's polygons from the rest.
    for (int i = 0; i < poly->npolys; ++i)
        poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA || poly->areas[i] == kNavDoorArea
                             ? kNavWalkableFlag
                             : 0;

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts of the same names in `cfg`.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return failed("Detour refused the polygons");
    NavMeshBuild build;
    // Detour allocated the block and hands it over, so it is copied into the result and then
    // released with Detour's own dtFree.
    build.data.assign(data, data + size);
    build.polygons = poly->npolys;
    dtFree(data);
    return build;
}

} // namespace hf
