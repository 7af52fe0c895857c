// A sprite recipe, read and checked: a small JSON file that describes an interface picture as a
// few shapes painted in order onto a transparent canvas, so the game needs no image files for
// its buttons, joystick and icons. Coordinates are pixels, x right and y down from the top-left.
//
//   {"width": 128, "height": 128, "softness": 1, "background": [1, 1, 1, 0],
//    "border": [16, 16, 16, 16],
//    "shapes": [
//      {"shape": "circle", "center": [64, 64], "radius": 40, "color": [1, 1, 1, 0.5],
//       "outline": [1, 1, 1, 1], "outlineWidth": 3},
//      {"shape": "ring", "center": [64, 64], "radius": 56, "width": 6, "color": [1, 1, 1]},
//      {"shape": "roundedRect", "rect": [8, 8, 112, 48], "radius": 12, "color": [1, 1, 1]},
//      {"shape": "stroke", "points": [[20, 20], [60, 90]], "width": 8, "closed": false,
//       "color": [1, 1, 1], "softness": 2}]}
//
// Each shape is filled with "color" and/or edged inside with "outline" ("outlineWidth" pixels).
// A ring's radius runs along the middle of its band; a stroke is a polyline with round ends.
// "softness" is the width in pixels over which an edge fades (1 gives a clean antialiased edge, a
// large value a soft glow); a shape's own softness overrides the recipe's. Colours are [r, g, b]
// or [r, g, b, a] in 0..1. "background" is the colour of the empty canvas (its alpha is normally
// 0; its colour is what transparent edges blend towards). "border" is optional; see SpriteImage.
#pragma once

#include "platform/core/math.h"
#include "platform/ui/rect.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace hf {

struct SpriteShape {
    enum class Kind { Circle, Ring, RoundedRect, Stroke };
    Kind kind = Kind::Circle;
    Vec2 center{0.0f};        // circle, ring
    float radius = 0;         // circle, ring, roundedRect corners
    float width = 0;          // ring band, stroke
    Rect rect;                // roundedRect
    std::vector<Vec2> points; // stroke
    bool closed = false;      // stroke
    std::optional<Color> fill;
    std::optional<Color> outline;
    float outlineWidth = 1;
    float softness = 1;
};

struct SpriteRecipe {
    int width = 0;
    int height = 0;
    Color background{1, 1, 1, 0};
    std::array<int, 4> border{};
    std::vector<SpriteShape> shapes;
};

// The recipe, or nothing with "file: /json/path: reason" lines appended to `errors`.
std::optional<SpriteRecipe> readSpriteRecipe(const nlohmann::json& recipe,
                                             const std::string& file,
                                             std::vector<std::string>& errors);

} // namespace hf
