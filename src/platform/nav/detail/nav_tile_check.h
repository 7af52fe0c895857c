// The check a stored Detour tile passes before Detour sees it. Detour trusts every count and index
// of a tile it is handed (a vertex count past the data, a polygon naming a vertex that is not
// there), so bytes that come back from the disk cache are checked here against the layout the
// builder's dtCreateNavMeshData writes: the header, then vertices, polygons, links, detail meshes,
// detail vertices, detail triangles, bounding-volume nodes and off-mesh connections, each padded to
// four bytes, and every index inside them in range.
#pragma once

#include <cstddef>
#include <string>

namespace hf {

// Empty when the tile is sound; otherwise what is wrong with it, for the log.
std::string navTileProblem(const unsigned char* data, std::size_t size);

} // namespace hf
