/*
 * Checks the bytes of a Detour tile before Detour is given them, since Detour follows the counts
 * and indices inside without testing them. The header is copied out and judged first, then the
 * array offsets are worked out from its counts and must add up to the exact size. Only then are
 * vertices, polygons, height detail, the bounding-volume tree and off-mesh connections read, each
 * index held against the array it points into. The answer is the first problem found, or an empty
 * string.
 */
#include "platform/nav/detail/nav_tile_check.h"

#include <DetourNavMesh.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace hf {

namespace {

// Detour pads its arrays to four bytes: 5 becomes 8, and 8 stays 8.
std::uint64_t aligned4(std::uint64_t bytes) { return (bytes + 3) & ~std::uint64_t{3}; }

bool finite(const float* values, int count) {
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

// The tile's arrays by where they start; every read copies, so nothing relies on the bytes being
// aligned for the structure.
class TileReader {
public:
    TileReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    // The order is part of the logic: later steps index with counts that checkHeader has found not
    // negative and with offsets that checkLayout has set. Running one earlier could read past the
    // data.
    std::string check() {
        if (size_ < sizeof header_) return "shorter than a tile header";
        // Detour counts a tile's bytes in an int.
        if (size_ > static_cast<std::size_t>(INT_MAX)) return "larger than a tile can be";
        std::memcpy(&header_, data_, sizeof header_);
        if (std::string problem = checkHeader(); !problem.empty()) return problem;
        if (std::string problem = checkLayout(); !problem.empty()) return problem;
        if (std::string problem = checkVertices(); !problem.empty()) return problem;
        if (std::string problem = checkPolygons(); !problem.empty()) return problem;
        if (std::string problem = checkDetail(); !problem.empty()) return problem;
        if (std::string problem = checkTree(); !problem.empty()) return problem;
        return checkConnections();
    }

private:
    // Makes no range test of its own; the caller keeps `index` below the count of the array at
    // `offset`. T must be trivially copyable because it is filled with memcpy.
    template <class T>
    T at(std::uint64_t offset, int index) const {
        T value;
        std::memcpy(&value, data_ + offset + sizeof(T) * static_cast<std::uint64_t>(index),
                    sizeof value);
        return value;
    }

    // Ground polygons come first and off-mesh connections after them, so the index of the first
    // connection is also the number of ground polygons.
    int groundPolygons() const { return header_.offMeshBase; }

    std::string checkHeader() const {
        const dtMeshHeader& h = header_;
        if (h.magic != DT_NAVMESH_MAGIC) return "not a Detour tile";
        if (h.version != DT_NAVMESH_VERSION) return "a Detour tile of another version";
        // The builder makes the one tile of its mesh, at the grid's origin.
        if (h.x != 0 || h.y != 0 || h.layer != 0) return "not the mesh's only tile";
        const int counts[] = {h.polyCount,       h.vertCount,       h.maxLinkCount,
                              h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                              h.bvNodeCount,     h.offMeshConCount, h.offMeshBase};
        // Has to come before the counts are widened to unsigned 64 bits, where -1 would turn into
        // a huge number.
        for (int count : counts)
            if (count < 0) return "a negative count";
        if (h.polyCount == 0) return "no polygons";
        // Detour strings every link of the tile into a free list, starting from the last.
        if (h.maxLinkCount == 0) return "no room for links";
        // With 10 polygons and a base of 8, there must be exactly 2 connections.
        if (h.offMeshBase > h.polyCount || h.offMeshConCount != h.polyCount - h.offMeshBase)
            return "off-mesh connections that are not the last polygons";
        if (h.detailMeshCount != groundPolygons())
            return "a detail mesh count other than the ground polygons'";
        const float values[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb,
                                h.bvQuantFactor};
        if (!finite(values, 4) || !finite(h.bmin, 3) || !finite(h.bmax, 3))
            return "a number that is not finite in the header";
        // Detour divides by the tile's width and depth.
        if (!(h.bmax[0] > h.bmin[0]) || !(h.bmax[1] >= h.bmin[1]) || !(h.bmax[2] > h.bmin[2]))
            return "bounds that enclose nothing";
        return {};
    }

    // Lays the arrays out in the order Detour expects, so the calls to `next` must not be
    // rearranged. The sums are in 64 bits, where counts that fit an int cannot overflow them.
    std::string checkLayout() {
        const dtMeshHeader& h = header_;
        std::uint64_t offset = aligned4(sizeof(dtMeshHeader));
        auto next = [&](std::uint64_t bytes) {
            const std::uint64_t start = offset;
            offset += aligned4(bytes);
            return start;
        };
        verts_ = next(3 * sizeof(float) * static_cast<std::uint64_t>(h.vertCount));
        polys_ = next(sizeof(dtPoly) * static_cast<std::uint64_t>(h.polyCount));
        // Room for links is counted but its start is not kept: Detour fills the links itself when
        // the tile is added, so their bytes need no check.
        next(sizeof(dtLink) * static_cast<std::uint64_t>(h.maxLinkCount));
        detailMeshes_ = next(sizeof(dtPolyDetail) * static_cast<std::uint64_t>(h.detailMeshCount));
        detailVerts_ = next(3 * sizeof(float) * static_cast<std::uint64_t>(h.detailVertCount));
        detailTris_ = next(4 * static_cast<std::uint64_t>(h.detailTriCount));
        tree_ = next(sizeof(dtBVNode) * static_cast<std::uint64_t>(h.bvNodeCount));
        connections_ =
            next(sizeof(dtOffMeshConnection) * static_cast<std::uint64_t>(h.offMeshConCount));
        // Asks for equality, not just enough bytes, so padding at the end is refused as well as a
        // short file. After this, each array is known to lie inside the data.
        if (offset != size_)
            return "counts that make " + std::to_string(offset) + " bytes, not the " +
                   std::to_string(size_) + " there are";
        return {};
    }

    std::string checkVertices() const {
        for (int i = 0; i < header_.vertCount; ++i) {
            const auto v = at<std::array<float, 3>>(verts_, i);
            if (!finite(v.data(), 3)) return "a vertex that is not finite";
        }
        for (int i = 0; i < header_.detailVertCount; ++i) {
            const auto v = at<std::array<float, 3>>(detailVerts_, i);
            if (!finite(v.data(), 3)) return "a detail vertex that is not finite";
        }
        return {};
    }

    std::string checkPolygons() const {
        for (int i = 0; i < header_.polyCount; ++i) {
            const auto poly = at<dtPoly>(polys_, i);
            const bool ground = i < groundPolygons();
            if (poly.getType() != (ground ? DT_POLYTYPE_GROUND : DT_POLYTYPE_OFFMESH_CONNECTION))
                return "polygon " + std::to_string(i) + " of the wrong kind";
            // A ground polygon has from 3 to DT_VERTS_PER_POLYGON corners, which also keeps the
            // loop below inside the fixed arrays of dtPoly. An off-mesh connection is a segment
            // with 2.
            if (ground ? poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON
                       : poly.vertCount != 2)
                return "polygon " + std::to_string(i) + " with " + std::to_string(poly.vertCount) +
                       " vertices";
            for (int j = 0; j < poly.vertCount; ++j) {
                if (poly.verts[j] >= header_.vertCount)
                    return "polygon " + std::to_string(i) + " names a vertex past the tile's";
                // A neighbour is a ground polygon's index plus one; the border flag leads to
                // other tiles, of which there are none.
                const unsigned short neighbour = poly.neis[j];
                // Zero is an edge with no neighbour. With 8 ground polygons the values 1 to 8 name
                // polygons 0 to 7, so 8 itself is allowed and 9 is not.
                if (neighbour != 0 && !(neighbour & DT_EXT_LINK) && neighbour > groundPolygons())
                    return "polygon " + std::to_string(i) + " names a neighbour past the tile's";
            }
        }
        return {};
    }

    std::string checkDetail() const {
        for (int i = 0; i < header_.detailMeshCount; ++i) {
            const auto detail = at<dtPolyDetail>(detailMeshes_, i);
            // Widened before adding, because a base near the top of 32 bits plus a count could
            // wrap round to a small number and pass.
            if (std::uint64_t{detail.vertBase} + detail.vertCount >
                    static_cast<std::uint64_t>(header_.detailVertCount) ||
                std::uint64_t{detail.triBase} + detail.triCount >
                    static_cast<std::uint64_t>(header_.detailTriCount))
                return "detail mesh " + std::to_string(i) + " reaches past the detail arrays";
            // A detail triangle's corner is one of the polygon's vertices, then one of the
            // detail mesh's own.
            const int corners = at<dtPoly>(polys_, i).vertCount + detail.vertCount;
            // Detail mesh i belongs to polygon i, which holds because the header check made their
            // counts match. For a polygon of 4 vertices with 2 detail vertices of its own, corners
            // 0 to 5 are valid.
            for (unsigned t = 0; t < detail.triCount; ++t) {
                const auto tri = at<std::array<unsigned char, 4>>(
                    detailTris_, static_cast<int>(detail.triBase + t));
                // The fourth byte of a detail triangle holds edge flags, not a corner, so it is
                // not compared.
                for (int k = 0; k < 3; ++k)
                    if (tri[static_cast<std::size_t>(k)] >= corners)
                        return "detail mesh " + std::to_string(i) +
                               " has a triangle corner past its vertices";
            }
        }
        return {};
    }

    // Detour walks the nodes in order: a leaf names a ground polygon, any other node says how far
    // to skip when its box is missed.
    std::string checkTree() const {
        for (int n = 0; n < header_.bvNodeCount; ++n) {
            const int index = at<dtBVNode>(tree_, n).i;
            // A negative value is the skip distance with its sign changed. Among 10 nodes, node 5
            // with -5 lands on 10, just past the end, which finishes the walk; node 6 with -5
            // would land on 11 and is refused. INT_MIN is ruled out because it has no positive int
            // counterpart.
            if (index >= 0 ? index >= groundPolygons()
                           : index == INT_MIN || std::int64_t{n} - index > header_.bvNodeCount)
                return "bounding-volume node " + std::to_string(n) + " points past the tile";
        }
        return {};
    }

    std::string checkConnections() const {
        for (int c = 0; c < header_.offMeshConCount; ++c) {
            const auto connection = at<dtOffMeshConnection>(connections_, c);
            // Connection c must name the polygon at the same place after the ground polygons, so
            // the two lists run in step.
            if (connection.poly != groundPolygons() + c)
                return "off-mesh connection " + std::to_string(c) + " is not its own polygon's";
            // `pos` holds both end points, three numbers each.
            if (!finite(connection.pos, 6) || !std::isfinite(connection.rad) ||
                connection.rad < 0.0f)
                return "off-mesh connection " + std::to_string(c) + " has no place";
        }
        return {};
    }

    // Borrowed from the caller, whose bytes must stay in place while the check runs.
    const unsigned char* data_;
    std::size_t size_;
    dtMeshHeader header_{};
    std::uint64_t verts_ = 0, polys_ = 0, detailMeshes_ = 0, detailVerts_ = 0, detailTris_ = 0,
                  tree_ = 0, connections_ = 0;
};

} // namespace

// An empty result means that no problem was found. The null test comes first because the reader
// copies from the pointer without looking at it.
std::string navTileProblem(const unsigned char* data, std::size_t size) {
    if (!data) return "no data";
    return TileReader(data, size).check();
}

} // namespace hf
