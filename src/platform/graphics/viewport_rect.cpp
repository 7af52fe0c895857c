/*
 * Converts a viewport given in fractions to whole pixels, and reads and writes it as a four-number
 * JSON array. A failed load leaves the current rectangle unchanged.
 */
#include "platform/graphics/detail/viewport_rect.h"

#include "platform/core/json_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace hf {

glm::ivec4 ViewportRect::pixels(glm::ivec2 size) const {
    auto edge = [](float fraction, int extent) {
        return static_cast<int>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * float(extent)));
    };
    // Edges are rounded, not widths, so neighbours share a border: on 101 pixels, halves at x 0
    // and 0.5 cover 0..51 and 51..101, with no gap or overlap. Parts beyond the target are cut off
    // by the clamp.
    const int x0 = edge(x, size.x), y0 = edge(y, size.y);
    const int x1 = edge(x + width, size.x), y1 = edge(y + height, size.y);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

bool ViewportRect::load(const nlohmann::json& value,
                        const RefResolver&,
                        const std::string& path,
                        std::vector<std::string>& errors) {
    float f[4];
    bool ok = value.is_array() && value.size() == 4;
    for (std::size_t i = 0; ok && i < 4; ++i) {
        ok = isFiniteFloat(value[i]);
        if (ok) f[i] = value[i].get<float>();
    }
    // f is filled completely only when ok holds, so ok must be tested first. x and y may be
    // negative.
    if (!ok || f[2] < 0.0f || f[3] < 0.0f) {
        errors.push_back(path + ": expected [x, y, width, height] in fractions of the target, " +
                         "width and height not negative, got " + shortDump(value));
        return false;
    }
    x = f[0];
    y = f[1];
    width = f[2];
    height = f[3];
    return true;
}

nlohmann::json ViewportRect::dump() const {
    return {roundForDump(x), roundForDump(y), roundForDump(width), roundForDump(height)};
}

} // namespace hf
