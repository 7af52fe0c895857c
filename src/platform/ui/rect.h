// An axis-aligned rectangle: a widget's area on screen or in canvas units. Which way y runs is the
// caller's convention; `contains` takes the low edges in and leaves the high edges out, so two
// widgets that share an edge never both claim a point on it.
#pragma once

#include "platform/core/math.h"

namespace hf {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    // They share some area; two that only touch along an edge do not.
    bool overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace hf
