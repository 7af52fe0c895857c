/*
 * Checks and stores the height grid of a terrain. Loading parses the JSON into local values, one
 * row after another in a single array, and hands them over only when everything has passed, so a
 * refused value leaves the previous grid as it was. The grid changes in setHeights alone, which
 * also raises the revision that tells the physics sync to rebuild the shape.
 */
#include "platform/physics/terrain_collider.h"

#include "platform/core/field_checks.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace hf {

namespace {
// Finite and inside the world: past that, Bullet's bounds arithmetic loses every digit.
bool readNumber(const nlohmann::json& v, float& out) {
    // Without this test a string would make get<float> throw, and `true` would be read as 1.
    if (!v.is_number()) return false;
    out = v.get<float>();
    return std::isfinite(out) && std::abs(out) <= kMaxWorldExtent;
}
} // namespace

// Stops at the first problem and adds one message, whose path leads to the bad value, such as
// "/rows/2/0" below `path`.
bool TerrainCollider::HeightsField::load(const nlohmann::json& value,
                                         const RefResolver&,
                                         const std::string& path,
                                         std::vector<std::string>& errors) {
    if (!value.is_object() || !value.contains("size") || !value.contains("rows")) {
        errors.push_back(path + ": expected {\"size\": [width, depth], \"rows\": [[h, ...], ...]}");
        return false;
    }
    for (const auto& [key, v] : value.items())
        if (key != "size" && key != "rows") {
            errors.push_back(path + "/" + key + ": unknown key \"" + key + "\"");
            return false;
        }
    const auto& size = value["size"];
    Vec2 s{0.0f};
    if (!size.is_array() || size.size() != 2 || !readNumber(size[0], s.x) ||
        !readNumber(size[1], s.y) || s.x <= 0.0f || s.y <= 0.0f) {
        errors.push_back(path + "/size: expected two positive numbers [width, depth]");
        return false;
    }
    const auto& rows = value["rows"];
    if (!rows.is_array() || rows.size() < 2) {
        errors.push_back(path + "/rows: expected at least 2 rows of heights");
        return false;
    }
    // The first row sets the width for all the others; if it is not an array it counts as 0
    // heights and fails the next check.
    const std::size_t columns = rows[0].is_array() ? rows[0].size() : 0;
    if (columns < 2) {
        errors.push_back(path + "/rows/0: expected at least 2 heights");
        return false;
    }
    std::vector<float> values;
    values.reserve(rows.size() * columns);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string rowPath = path + "/rows/" + std::to_string(r);
        if (!rows[r].is_array() || rows[r].size() != columns) {
            errors.push_back(rowPath + ": expected " + std::to_string(columns) +
                             " heights, as many as the first row");
            return false;
        }
        for (std::size_t c = 0; c < columns; ++c) {
            float h = 0.0f;
            if (!readNumber(rows[r][c], h)) {
                errors.push_back(rowPath + "/" + std::to_string(c) + ": expected a number");
                return false;
            }
            // Height c of row r lands at index r × columns + c: with 3 columns, row 2, column 1 is
            // index 7.
            values.push_back(h);
        }
    }
    // The result needs no check, because the tests above already cover each condition setHeights
    // refuses.
    owner_.setHeights(s, static_cast<int>(rows.size()), static_cast<int>(columns),
                      std::move(values));
    return true;
}

// Cannot be loaded back: "rows" is a count here, and load refuses the key "columns".
nlohmann::json TerrainCollider::HeightsField::dump() const {
    return {{"size", {roundForDump(owner_.size().x), roundForDump(owner_.size().y)}},
            {"rows", owner_.rows()},
            {"columns", owner_.columns()}};
}

bool TerrainCollider::setHeights(Vec2 size, int rows, int columns, std::vector<float> values) {
    // Written as !(x > 0) so that a NaN size is refused too. The counts are tested first, so a
    // negative one never reaches the conversion to size_t.
    if (rows < 2 || columns < 2 || values.size() != std::size_t(rows) * std::size_t(columns) ||
        !(size.x > 0.0f) || !(size.y > 0.0f))
        return false;
    size_ = size;
    rows_ = rows;
    columns_ = columns;
    values_ = std::move(values);
    ++revision_;
    return true;
}

} // namespace hf
