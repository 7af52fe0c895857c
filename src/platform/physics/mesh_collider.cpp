/*
 * Reads a collider's mesh from scene JSON, checks it and keeps it as a vertex list with three
 * indices per triangle. `load` chooses between the grid and the triangle form, and both check
 * their whole input before they touch the owner, so a refused value leaves the earlier mesh in
 * place. Both forms end in `setMesh`, the grid by way of `setGrid`; that is where the arrays are
 * replaced and the revision rises. `hasArea` and `checkFields` then judge whether the stored
 * triangles make a surface.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/core/field_checks.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace hf {

namespace {

using nlohmann::json;

// Finite and inside the world: past that, Bullet's bounds arithmetic loses every digit.
bool readNumber(const json& v, float& out) {
    // `out` is written before the range is tested, so its value counts only when this returns
    // true.
    if (!v.is_number()) return false;
    out = v.get<float>();
    return std::isfinite(out) && std::abs(out) <= kMaxWorldExtent;
}

bool readVec3(const json& v, Vec3& out) {
    return v.is_array() && v.size() == 3 && readNumber(v[0], out.x) && readNumber(v[1], out.y) &&
           readNumber(v[2], out.z);
}

// Stops at the first problem, with one message whose path points at the key at fault.
bool loadGrid(MeshCollider& owner,
              const json& grid,
              const std::string& path,
              std::vector<std::string>& errors) {
    if (!grid.is_object() || !grid.contains("size") || !grid.contains("cell")) {
        errors.push_back(path + ": a grid needs \"size\": [width, depth] and \"cell\"");
        return false;
    }
    for (const auto& [key, value] : grid.items())
        if (key != "size" && key != "cell") {
            errors.push_back(path + "/" + key + ": unknown key \"" + key + "\"");
            return false;
        }
    const json& size = grid["size"];
    Vec2 s{0.0f};
    if (!size.is_array() || size.size() != 2 || !readNumber(size[0], s.x) ||
        !readNumber(size[1], s.y) || s.x <= 0.0f || s.y <= 0.0f) {
        errors.push_back(path + "/size: expected two positive numbers [width, depth], at most " +
                         fieldNumberText(kMaxWorldExtent));
        return false;
    }
    float cell = 0.0f;
    if (!readNumber(grid["cell"], cell) || cell <= 0.0f) {
        errors.push_back(path + "/cell: expected a positive number, at most " +
                         fieldNumberText(kMaxWorldExtent));
        return false;
    }
    // Tested before `setGrid` reserves memory, and in floats, so a huge count cannot overflow an
    // int. A size of 100 by 50 with cell 2 makes 50 * 25 = 1250 cells; with cell 0.01 it would be
    // about 50 million and is refused. The limit also keeps the index count in `setGrid`, six per
    // cell, within an int.
    if (std::ceil(s.x / cell) * std::ceil(s.y / cell) > 4.0e6f) {
        errors.push_back(path + "/cell: too fine for that size (more than four million cells)");
        return false;
    }
    owner.setGrid(s, cell);
    return true;
}

// The vertices are read before the triangles because each index is checked against their number.
// Unlike `setMesh`, which drops a bad triangle, this refuses the whole mesh and names the bad
// entry.
bool loadTriangles(MeshCollider& owner,
                   const json& value,
                   const std::string& path,
                   std::vector<std::string>& errors) {
    const auto vertexList = value.find("vertices");
    const auto triangleList = value.find("triangles");
    if (vertexList == value.end() || triangleList == value.end()) {
        errors.push_back(path + "/" + (vertexList == value.end() ? "vertices" : "triangles") +
                         ": a mesh needs \"vertices\": [[x, y, z], ...] and \"triangles\": "
                         "[i, j, k, ...]");
        return false;
    }
    const json& vertices = *vertexList;
    const json& triangles = *triangleList;
    if (!vertices.is_array()) {
        errors.push_back(path + "/vertices: expected an array of [x, y, z]");
        return false;
    }
    std::vector<Vec3> points(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        if (!readVec3(vertices[i], points[i])) {
            errors.push_back(path + "/vertices/" + std::to_string(i) +
                             ": expected three numbers [x, y, z], each within " +
                             fieldNumberText(kMaxWorldExtent) + " of the origin");
            return false;
        }
    if (!triangles.is_array() || triangles.empty() || triangles.size() % 3 != 0) {
        errors.push_back(path + "/triangles: expected vertex indices, three per triangle");
        return false;
    }
    std::vector<int> indices(triangles.size());
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const json& t = triangles[i];
        // Compared as a long long before it is narrowed: 4294967296 would otherwise wrap to 0 as
        // an int and pass for the first vertex.
        if (!t.is_number_integer() || t.get<long long>() < 0 ||
            t.get<long long>() >= static_cast<long long>(points.size())) {
            errors.push_back(path + "/triangles/" + std::to_string(i) +
                             ": expected the index of a vertex (0 to " +
                             std::to_string(points.size()) + " exclusive)");
            return false;
        }
        indices[i] = t.get<int>();
    }
    owner.setMesh(std::move(points), std::move(indices));
    return true;
}

} // namespace

bool MeshCollider::MeshField::load(const nlohmann::json& value,
                                   const RefResolver&,
                                   const std::string& path,
                                   std::vector<std::string>& errors) {
    if (!value.is_object()) {
        errors.push_back(path + ": expected {\"vertices\": [...], \"triangles\": [...]} or "
                                "{\"grid\": {\"size\": [w, d], \"cell\": c}}");
        return false;
    }
    if (value.contains("grid")) {
        if (value.size() != 1) {
            errors.push_back(path + ": a grid mesh takes no other keys");
            return false;
        }
        return loadGrid(owner_, value["grid"], path + "/grid", errors);
    }
    for (const auto& [key, v] : value.items())
        if (key != "vertices" && key != "triangles") {
            errors.push_back(path + "/" + key + ": unknown key \"" + key + "\"");
            return false;
        }
    return loadTriangles(owner_, value, path, errors);
}

// The counts cannot be given back to `load`, which wants arrays under these keys.
nlohmann::json MeshCollider::MeshField::dump() const {
    return {{"vertices", owner_.vertices().size()}, {"triangles", owner_.triangles().size() / 3}};
}

// One index out of range drops its whole triangle, and one or two left over at the end are
// ignored: with 4 vertices, {0, 1, 2, 1, 2, 4, 3} keeps {0, 1, 2}. Code that walks `triangles_`
// relies on this and indexes `vertices_` unchecked, as `hasArea` does. The revision rises even if
// the new mesh equals the old one.
void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
    const int count = static_cast<int>(vertices.size());
    std::vector<int> kept;
    kept.reserve(triangles.size());
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int* t = &triangles[i];
        if (std::all_of(t, t + 3, [count](int v) { return v >= 0 && v < count; }))
            kept.insert(kept.end(), t, t + 3);
    }
    vertices_ = std::move(vertices);
    triangles_ = std::move(kept);
    ++revision_;
}

void MeshCollider::setGrid(Vec2 size, float cell) {
    const int nx = std::max(1, static_cast<int>(std::ceil(size.x / cell - 1e-4f)));
    const int nz = std::max(1, static_cast<int>(std::ceil(size.y / cell - 1e-4f)));
    std::vector<Vec3> points;
    points.reserve(static_cast<std::size_t>((nx + 1) * (nz + 1)));
    // Row by row along x, so the point (i, j) has the index j * (nx + 1) + i, which the triangles
    // below count on. Width 10 in 4 cells puts x at -5, -2.5, 0, 2.5 and 5.
    for (int j = 0; j <= nz; ++j)
        for (int i = 0; i <= nx; ++i)
            points.push_back({size.x * (float(i) / float(nx) - 0.5f), 0.0f,
                              size.y * (float(j) / float(nz) - 0.5f)});
    std::vector<int> indices;
    indices.reserve(static_cast<std::size_t>(nx * nz * 6));
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i) {
            // a and b are neighbours along x, c and d the same two in the next row. With nx = 2,
            // the cell i = 1, j = 1 has a = 4, b = 5, c = 7 and d = 8.
            const int a = j * (nx + 1) + i, b = a + 1, c = a + nx + 1, d = c + 1;
            // Wound so that the faces look up.
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    setMesh(std::move(points), std::move(indices));
}

// Adds up the areas of all triangles, each half the length of the cross product of two edges;
// points and lines add zero. The scale is applied to the vertices first because it can flatten a
// mesh: a ground in the XZ plane survives (1, 0, 1) but not (0, 1, 1).
bool MeshCollider::hasArea(Vec3 scale) const {
    double area = 0.0;
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const Vec3 a = vertices_[triangles_[i]] * scale;
        const Vec3 b = vertices_[triangles_[i + 1]] * scale;
        const Vec3 c = vertices_[triangles_[i + 2]] * scale;
        area += 0.5 * double(glm::length(glm::cross(b - a, c - a)));
    }
    // Nothing worth colliding with is smaller.
    return area > 1e-10;
}

// An empty list also comes from a mesh whose triangles `setMesh` dropped. The area is tested
// unscaled here.
void MeshCollider::checkFields(std::vector<FieldProblem>& out) const {
    if (triangles_.empty())
        out.push_back({"mesh", "a MeshCollider needs a mesh: {\"vertices\": [...], "
                               "\"triangles\": [...]} or {\"grid\": {...}}"});
    else if (!hasArea())
        out.push_back({"mesh/triangles", "no triangle has an area (each one is a point or a "
                                         "line): the mesh is no surface"});
}

} // namespace hf
