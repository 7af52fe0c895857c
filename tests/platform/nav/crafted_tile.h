// A Detour tile opened up for tests to change one field of at a time, as a damaged or hostile
// cache file would, with the arrays found by the same layout the builder writes; and the table of
// such changes that the tile check's tests and the cache's tests both go through.
#pragma once

#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace hf::testing {

// Works on the raw bytes, with array offsets worked out from the header at each call. Changing a
// count therefore moves every array behind it, so an edit that needs an offset must take it before
// spoiling the counts.
class CraftedTile {
public:
    explicit CraftedTile(std::vector<unsigned char> bytes) : bytes(std::move(bytes)) {}

    dtMeshHeader header() const { return get<dtMeshHeader>(0, 0); }
    void setHeader(const dtMeshHeader& h) { set(0, 0, h); }

    std::size_t verts() const { return align(sizeof(dtMeshHeader)); }
    // A vertex is three floats, 12 bytes, so 10 vertices push the polygons 120 bytes past verts().
    std::size_t polys() const { return verts() + align(12 * count(&dtMeshHeader::vertCount)); }
    std::size_t detailMeshes() const {
        // The links lie between the polygons and the detail meshes and have no accessor here, but
        // their space must still be counted.
        return polys() + align(sizeof(dtPoly) * count(&dtMeshHeader::polyCount)) +
               align(sizeof(dtLink) * count(&dtMeshHeader::maxLinkCount));
    }
    std::size_t detailTris() const {
        return detailMeshes() +
               align(sizeof(dtPolyDetail) * count(&dtMeshHeader::detailMeshCount)) +
               align(12 * count(&dtMeshHeader::detailVertCount));
    }
    // The detail triangles before it take four bytes each: three corners and a flags byte.
    std::size_t tree() const {
        return detailTris() + align(4 * count(&dtMeshHeader::detailTriCount));
    }

    // Copies the value out, since a pointer cast into a byte buffer would break aliasing rules. T
    // must be trivially copyable, and the caller must keep offset and index within the bytes.
    template <class T>
    T get(std::size_t offset, std::size_t index) const {
        T value;
        std::memcpy(&value, bytes.data() + offset + index * sizeof(T), sizeof value);
        return value;
    }
    // The index counts in units of T, which is deduced from the value: a float written at index 4
    // from verts() is the y of the second vertex.
    template <class T>
    void set(std::size_t offset, std::size_t index, const T& value) {
        std::memcpy(bytes.data() + offset + index * sizeof(T), &value, sizeof value);
    }
    // Gives a copy, so a changed polygon reaches the tile only through setPoly. The detail and
    // node pairs work the same way.
    dtPoly poly(std::size_t i) const { return get<dtPoly>(polys(), i); }
    void setPoly(std::size_t i, const dtPoly& p) { set(polys(), i, p); }
    dtPolyDetail detail(std::size_t i) const { return get<dtPolyDetail>(detailMeshes(), i); }
    void setDetail(std::size_t i, const dtPolyDetail& d) { set(detailMeshes(), i, d); }
    dtBVNode node(std::size_t i) const { return get<dtBVNode>(tree(), i); }
    void setNode(std::size_t i, const dtBVNode& n) { set(tree(), i, n); }

    // Public so that a change can also shorten the tile itself.
    std::vector<unsigned char> bytes;

private:
    // Rounds up to a multiple of four, as Detour lays out its arrays: 13 becomes 16 and 12 stays
    // 12.
    static std::size_t align(std::size_t n) { return (n + 3) & ~std::size_t{3}; }
    // A negative count turns into a huge size here, so offsets behind that array mean nothing once
    // it is set.
    std::size_t count(int dtMeshHeader::*field) const {
        return static_cast<std::size_t>(header().*field);
    }
};

// The first polygon with a neighbour inside the tile, and that edge.
inline std::pair<int, int> linkedEdge(const CraftedTile& t) {
    for (int i = 0; i < t.header().polyCount; ++i) {
        const dtPoly p = t.poly(static_cast<std::size_t>(i));
        // An entry of 0 is an edge without a neighbour, and DT_EXT_LINK marks one that leads to
        // another tile. Anything else is the neighbour's index plus one.
        for (int j = 0; j < p.vertCount; ++j)
            if (p.neis[j] != 0 && !(p.neis[j] & DT_EXT_LINK)) return {i, j};
    }
    // Marks the test as failed without ending it, so a value must still be returned.
    ADD_FAILURE() << "no polygon has a neighbour";
    return {0, 0};
}
// The first bounding-volume node that is a leaf (or, with `leaf` false, one that is not).
inline std::size_t firstNode(const CraftedTile& t, bool leaf) {
    // A leaf holds its polygon's index, zero or more, while an inner node holds a negative skip
    // distance.
    for (std::size_t n = 0; n < static_cast<std::size_t>(t.header().bvNodeCount); ++n)
        if ((t.node(n).i >= 0) == leaf) return n;
    ADD_FAILURE() << "no such node";
    return 0;
}

struct Craft {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture and must take what they
    // need from the tile.
    void (*apply)(CraftedTile& t);
    const char* problem; // part of what the check says
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Craft.
// Failures then show the description.
inline void PrintTo(const Craft& c, std::ostream* os) { *os << c.what; }

// Reads, edits and writes back the header, since it exists only as bytes in the tile.
template <class F>
inline void editHeader(CraftedTile& t, F edit) {
    dtMeshHeader h = t.header();
    edit(h);
    t.setHeader(h);
}

// One change each, every one of them something Detour would trust.
inline const Craft kTileCrafts[] = {
    {"a vertex count of a million",
     [](CraftedTile& t) { editHeader(t, [](dtMeshHeader& h) { h.vertCount = 1000000; }); },
     "counts that make"},
    {"a polygon count of minus one",
     [](CraftedTile& t) { editHeader(t, [](dtMeshHeader& h) { h.polyCount = -1; }); },
     "a negative count"},
    {"cut to its first 100 bytes", [](CraftedTile& t) { t.bytes.resize(100); }, "counts that make"},
    {"cut short of its header", [](CraftedTile& t) { t.bytes.resize(60); },
     "shorter than a tile header"},
    {"four bytes short", [](CraftedTile& t) { t.bytes.resize(t.bytes.size() - 4); },
     "counts that make"},
    {"counts moved from the polygons to the tree",
     [](CraftedTile& t) {
         editHeader(t, [](dtMeshHeader& h) {
             // A dtPoly takes 32 bytes and a dtBVNode 16, so one polygon fewer and two nodes more
             // leave the total as it was. A comparison of sizes alone cannot notice this.
             h.polyCount -= 1;
             h.bvNodeCount += 2; // the same number of bytes
         });
     },
     "off-mesh connections"},
    {"not Detour's magic",
     [](CraftedTile& t) { editHeader(t, [](dtMeshHeader& h) { h.magic ^= 1; }); },
     "not a Detour tile"},
    {"another Detour version",
     [](CraftedTile& t) { editHeader(t, [](dtMeshHeader& h) { h.version += 1; }); },
     "another version"},
    {"placed off the grid's origin",
     [](CraftedTile& t) { editHeader(t, [](dtMeshHeader& h) { h.x = 3; }); }, "only tile"},
    {"no room for links",
     [](CraftedTile& t) { editHeader(t, [](dtMeshHeader& h) { h.maxLinkCount = 0; }); },
     "no room for links"},
    {"bounds that enclose nothing",
     [](CraftedTile& t) { editHeader(t, [](dtMeshHeader& h) { h.bmax[0] = h.bmin[0]; }); },
     "enclose nothing"},
    {"a tree scale that is not a number",
     [](CraftedTile& t) {
         // NaN makes every ordered comparison false, so a plain test for a value below or above a
         // limit would let it through.
         editHeader(
             t, [](dtMeshHeader& h) { h.bvQuantFactor = std::numeric_limits<float>::quiet_NaN(); });
     },
     "not finite"},
    {"a vertex at infinity",
     [](CraftedTile& t) { t.set(t.verts(), 4, std::numeric_limits<float>::infinity()); },
     "vertex that is not finite"},
    {"a polygon naming a vertex past the tile's",
     [](CraftedTile& t) {
         dtPoly p = t.poly(2);
         // The count is the first index past the end: with 10 vertices the valid ones are 0 to 9.
         p.verts[1] = static_cast<unsigned short>(t.header().vertCount);
         t.setPoly(2, p);
     },
     "names a vertex"},
    {"a polygon of seven vertices",
     [](CraftedTile& t) {
         dtPoly p = t.poly(1);
         // Detour gives a polygon room for six vertices, so seven is the first count that overruns
         // its arrays.
         p.vertCount = 7;
         t.setPoly(1, p);
     },
     "with 7 vertices"},
    {"a polygon of two vertices among the ground",
     [](CraftedTile& t) {
         dtPoly p = t.poly(0);
         // Two is the right count for an off-mesh connection, but a ground polygon needs at least
         // three.
         p.vertCount = 2;
         t.setPoly(0, p);
     },
     "with 2 vertices"},
    {"an off-mesh connection among the ground",
     [](CraftedTile& t) {
         dtPoly p = t.poly(0);
         p.setType(DT_POLYTYPE_OFFMESH_CONNECTION);
         t.setPoly(0, p);
     },
     "wrong kind"},
    {"a polygon naming a neighbour past the tile's",
     [](CraftedTile& t) {
         const auto [i, j] = linkedEdge(t);
         dtPoly p = t.poly(static_cast<std::size_t>(i));
         // Neighbours are stored plus one. With 20 polygons, 20 names the last of them and 21 is
         // the first bad value.
         p.neis[j] = static_cast<unsigned short>(t.header().polyCount + 1);
         t.setPoly(static_cast<std::size_t>(i), p);
     },
     "neighbour past"},
    {"a detail mesh reaching past the detail triangles",
     [](CraftedTile& t) {
         dtPolyDetail d = t.detail(1);
         d.triBase = static_cast<unsigned>(t.header().detailTriCount);
         t.setDetail(1, d);
     },
     "reaches past"},
    {"a detail mesh reaching past the detail vertices",
     [](CraftedTile& t) {
         dtPolyDetail d = t.detail(0);
         // An empty range that starts at the end would still be within bounds, so the mesh must
         // claim one vertex to reach past it.
         d.vertCount = 1;
         d.vertBase = static_cast<unsigned>(t.header().detailVertCount);
         t.setDetail(0, d);
     },
     "reaches past"},
    {"a detail triangle corner past its polygon's vertices",
     [](CraftedTile& t) {
         const dtPolyDetail d = t.detail(0);
         // The type is spelled out because 200 alone would be an int, writing four bytes at four
         // times the offset. Adding 2 picks the third corner of the mesh's first triangle.
         t.set<unsigned char>(t.detailTris(), 4 * d.triBase + 2, 200);
     },
     "corner past"},
    {"a tree leaf naming a polygon past the tile's",
     [](CraftedTile& t) {
         const std::size_t n = firstNode(t, true);
         dtBVNode node = t.node(n);
         node.i = t.header().polyCount;
         t.setNode(n, node);
     },
     "bounding-volume node"},
    {"a tree skip past its last node",
     [](CraftedTile& t) {
         const std::size_t n = firstNode(t, false);
         dtBVNode node = t.node(n);
         // Skipping exactly to the node count is how a walk ends, so this goes one further: node 0
         // of 9 gets -10 and lands on 10. The subtraction is unsigned because of n, hence the cast
         // before the sign is changed.
         node.i = -(static_cast<int>(t.header().bvNodeCount - n) + 1);
         t.setNode(n, node);
     },
     "bounding-volume node"},
};

// Turns the description into a valid test name, "not Detour's magic" into "not_Detour_s_magic".
// Descriptions that differ only in spaces or punctuation would collide.
inline std::string craftName(const ::testing::TestParamInfo<Craft>& info) {
    std::string name = info.param.what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

} // namespace hf::testing
