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
//
// Material textures (planks, stone, bark) add two things shapes cannot do cheaply:
//
//   {"width": 64, "height": 64, "tile": true, "background": [0.9, 0.9, 0.9, 1],
//    "shapes": [
//      {"shape": "noise", "cells": [2, 16], "octaves": 3, "seed": 7, "amount": 0.4,
//       "range": [0.3, 0.8], "color": [0, 0, 0]}, ...]}
//
// A "noise" layer is smooth value noise over the whole canvas, painting its colour with a cover
// of noise × amount. "cells" is how many noise cells span the width and the height (unequal
// counts stretch it: [2, 16] draws long streaks along x, wood grain), each further octave doubles
// them at half the weight, and "range" maps the noise's [low, high] onto 0..1, so a narrow range
// gives hard-edged blotches or furrows. Noise always repeats across the canvas's edges; "tile"
// makes the shapes wrap round them as well, so the picture can repeat on a surface without
// seams. A recipe may paint at most kMaxPaintSteps pixels in all (each shape's reach, each
// noise octave over the whole canvas), so no recipe can stall the game's start.
#pragma once

#include "platform/core/math.h"
#include "platform/ui/rect.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hf {

struct SpriteShape {
    enum class Kind { Circle, Ring, RoundedRect, Stroke, Noise };
    Kind kind = Kind::Circle;
    Vec2 center{0.0f};        // circle, ring
    float radius = 0;         // circle, ring, roundedRect corners
    float width = 0;          // ring band, stroke
    Rect rect;                // roundedRect
    std::vector<Vec2> points; // stroke
    bool closed = false;      // stroke
    glm::ivec2 cells{1, 1};   // noise: cells across the width and the height
    int octaves = 1;          // noise
    std::uint32_t seed = 0;   // noise
    float amount = 1;         // noise: the cover at full noise
    Vec2 range{0.0f, 1.0f};   // noise: the values mapped onto 0..1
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
    bool tile = false; // shapes wrap round the edges
    std::vector<SpriteShape> shapes;
};

// Far above what any recipe of the game paints (a 2048-pixel square painted sixteen times over).
inline constexpr double kMaxPaintSteps = 2048.0 * 2048.0 * 16.0;

// The recipe, or nothing with "file: /json/path: reason" lines appended to `errors`.
std::optional<SpriteRecipe> readSpriteRecipe(const nlohmann::json& recipe,
                                             const std::string& file,
                                             std::vector<std::string>& errors);

} // namespace hf
