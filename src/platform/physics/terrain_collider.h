// TerrainCollider: a static, solid height field, given in the scene file as
//
//   "heights": {"size": [width, depth], "rows": [[h, h, ...], [h, h, ...], ...]}
//
// Rows run along +Z and the heights of a row along +X, evenly spread over width × depth; the first
// height of the first row sits at the object's origin (plus `center`), so the terrain covers
// x in [0, width] and z in [0, depth] of the object's frame. At least 2 rows of at least 2 heights,
// every row as long as the first. A terrain is never a trigger and never part of a rigid body: set
// up that way it is reported once in the log and takes part in nothing.
#pragma once

#include "platform/physics/collider.h"

#include <vector>

namespace hf {

class TerrainCollider final : public Collider {
public:
    // The `heights` field. Its dump is a summary: {"size": [w, d], "rows": n, "columns": m}.
    class HeightsField final : public CustomField {
    public:
        explicit HeightsField(TerrainCollider& owner) : owner_(owner) {}
        bool load(const nlohmann::json& value,
                  const RefResolver& refs,
                  const std::string& path,
                  std::vector<std::string>& errors) override;
        nlohmann::json dump() const override;

    private:
        TerrainCollider& owner_;
    };

    TerrainCollider() = default;

    MORE_FIELDS(Collider, (HeightsField, heights, *this))

    // `rows` × `columns` heights, row after row; false (and nothing changed) when the counts do not
    // fit or are below 2.
    bool setHeights(Vec2 size, int rows, int columns, std::vector<float> values);

    Vec2 size() const { return size_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    const std::vector<float>& values() const { return values_; }
    unsigned revision() const { return revision_; }

private:
    Vec2 size_{0.0f};
    int rows_ = 0;
    int columns_ = 0;
    std::vector<float> values_;
    unsigned revision_ = 0;
};

} // namespace hf
