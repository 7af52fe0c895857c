/*
 * Paints a recipe on a floating-point canvas and converts the result to 8-bit RGBA. For each shape
 * paintSprite() takes a bounding box from reach() and the tile copies from shifts(), then
 * paintShape() turns signed distance into coverage and blends it; noise layers go through
 * paintNoise() over the whole picture instead. Colour stays premultiplied on the canvas and is
 * divided back to straight alpha only at the end. paintSteps() uses the same boxes and shifts to
 * estimate the cost, so a change to how shapes are visited must be made in both.
 */
#include "platform/text/sprite_painter.h"

#include "platform/text/detail/tiling_noise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hf {

namespace {

using Pixel = std::array<float, 4>; // premultiplied while painting

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // Clamping makes points beyond an end measure to that end, which gives strokes round caps. For
    // a = (0, 0), b = (10, 0) and p = (13, 4), t is 1.3, clamped to 1, and the distance is 5. A
    // segment of no length is treated as the point a.
    const float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Negative inside the shape, positive outside, in pixels.
float signedDistance(const SpriteShape& s, Vec2 p) {
    switch (s.kind) {
    case SpriteShape::Kind::Circle:
        return glm::length(p - s.center) - s.radius;
    case SpriteShape::Kind::Ring:
        // The band is centred on the radius: radius 10 and width 4 cover distances 8 to 12 from
        // the centre.
        return std::abs(glm::length(p - s.center) - s.radius) - s.width * 0.5f;
    case SpriteShape::Kind::RoundedRect: {
        const Vec2 half = s.rect.size() * 0.5f;
        // The radius is capped at half the shorter side, so a larger one gives a capsule instead
        // of turning the inner rectangle inside out.
        const float r = std::min({s.radius, half.x, half.y});
        // q measures from the rectangle shrunk by r. With half size (10, 5), r = 2 and a point 12
        // to the right of the centre, q is (4, -3) and the result is 4 + 0 - 2 = 2, the true gap
        // to the edge. Inside, where both parts are negative, the larger one gives the depth.
        const Vec2 q = glm::abs(p - s.rect.center()) - (half - Vec2(r));
        return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    }
    case SpriteShape::Kind::Noise:
        break;
    case SpriteShape::Kind::Stroke: {
        float d = 1e30f;
        const std::size_t n = s.points.size();
        // One point makes no segment, so it is measured directly and paints a round dot as wide as
        // the stroke.
        if (n == 1) d = glm::length(p - s.points[0]);
        for (std::size_t i = 0; i + 1 < n; ++i)
            d = std::min(d, segmentDistance(p, s.points[i], s.points[i + 1]));
        // With two points the closing segment would only repeat the first one.
        if (s.closed && n > 2) d = std::min(d, segmentDistance(p, s.points[n - 1], s.points[0]));
        return d - s.width * 0.5f;
    }
    }
    return 1e30f;
}

struct Box {
    Vec2 low{0.0f};
    Vec2 high{0.0f};
};

// Where the shape can touch, softness included, before clipping to the image.
Box reach(const SpriteShape& s, const SpriteRecipe& recipe) {
    Box b;
    switch (s.kind) {
    case SpriteShape::Kind::Circle:
        b = {s.center - Vec2(s.radius), s.center + Vec2(s.radius)};
        break;
    case SpriteShape::Kind::Ring:
        b = {s.center - Vec2(s.radius + s.width * 0.5f),
             s.center + Vec2(s.radius + s.width * 0.5f)};
        break;
    case SpriteShape::Kind::RoundedRect:
        b = {s.rect.min(), s.rect.max()};
        break;
    case SpriteShape::Kind::Stroke:
        if (s.points.empty()) return {};
        b.low = b.high = s.points[0];
        for (Vec2 p : s.points) {
            b.low = glm::min(b.low, p);
            b.high = glm::max(b.high, p);
        }
        b.low -= Vec2(s.width * 0.5f);
        b.high += Vec2(s.width * 0.5f);
        break;
    case SpriteShape::Kind::Noise:
        return {Vec2(0.0f), Vec2(float(recipe.width), float(recipe.height))};
    }
    // Coverage reaches zero at half the softness outside the edge, so this margin leaves nothing
    // cut off. Rounding outwards gives whole-pixel bounds, which clip() then converts to int
    // without losing a partial pixel.
    const float margin = s.softness + 1.0f;
    return {glm::floor(b.low - Vec2(margin)), glm::ceil(b.high + Vec2(margin))};
}

// The whole-tile shifts [first, last] at which [low, high) overlaps [0, size): one (0) unless
// the picture tiles.
std::array<int, 2> shifts(float low, float high, int size, bool tile) {
    if (!tile) return {0, 0};
    const float n = static_cast<float>(size);
    // For a box from 60 to 70 on a 64 pixel side this gives -1 and 0: the shape itself, and a copy
    // at -4 to 6 for the part that wraps round. A box that merely touches an edge gets no extra
    // copy.
    return {static_cast<int>(std::floor(-high / n)) + 1,
            static_cast<int>(std::ceil(1.0f - low / n)) - 1};
}

// The pixels [x0, x1) x [y0, y1) of the box moved by `shift`, clipped to the image.
std::array<int, 4> clip(Box b, Vec2 shift, const SpriteRecipe& recipe) {
    auto clampTo = [](float v, int size) {
        // Clamping comes before the conversion, so the int is within the image. A box wholly
        // outside ends with equal bounds, and the paint loops do not run.
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(size)));
    };
    return {clampTo(b.low.x + shift.x, recipe.width), clampTo(b.high.x + shift.x, recipe.width),
            clampTo(b.low.y + shift.y, recipe.height), clampTo(b.high.y + shift.y, recipe.height)};
}

float coverage(float distance, float softness) {
    // Coverage is one half on the edge and falls linearly across `softness` pixels: with softness
    // 1, a distance of 0.25 gives 0.25. The softness must be above zero, which the recipe reader
    // ensures with its minimum of 0.01.
    return std::clamp(0.5f - distance / softness, 0.0f, 1.0f);
}

void blend(Pixel& dst, const Color& c, float cover) {
    // The colour comes in straight and is multiplied by its alpha here, while dst is already
    // premultiplied. Mixing the two forms would darken or brighten soft edges.
    const float a = c.a * cover;
    if (a <= 0) return;
    const float keep = 1.0f - a;
    dst[0] = c.r * a + dst[0] * keep;
    dst[1] = c.g * a + dst[1] * keep;
    dst[2] = c.b * a + dst[2] * keep;
    dst[3] = a + dst[3] * keep;
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void paintShape(const SpriteShape& s,
                Vec2 shift,
                const SpriteRecipe& recipe,
                std::vector<Pixel>& canvas) {
    const auto [x0, x1, y0, y1] = clip(reach(s, recipe), shift, recipe);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // The sample point is moved back by the shift instead of moving the shape, so one
            // shape serves all its tile copies.
            const Vec2 p = Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - shift;
            const float d = signedDistance(s, p);
            Pixel& px = canvas[static_cast<std::size_t>(y) * recipe.width + x];
            if (s.fill) blend(px, *s.fill, coverage(d, s.softness));
            // With outlineWidth 2, the band value is 0 at d = 0 and d = -2 and lowest at d = -1,
            // so the outline lies inside the edge. It is blended after the fill in order to cover
            // it.
            if (s.outline) {
                // A band of outlineWidth just inside the edge.
                const float band = std::abs(d + s.outlineWidth * 0.5f) - s.outlineWidth * 0.5f;
                blend(px, *s.outline, coverage(band, s.softness));
            }
        }
    }
}

void paintNoise(const SpriteShape& s, const SpriteRecipe& recipe, std::vector<Pixel>& canvas) {
    if (!s.fill) return;
    const Vec2 size{static_cast<float>(recipe.width), static_cast<float>(recipe.height)};
    // The lower limit prevents a division by zero when both ends of the range are equal.
    const float span = std::max(s.range.y - s.range.x, 1e-6f);
    for (int y = 0; y < recipe.height; ++y) {
        for (int x = 0; x < recipe.width; ++x) {
            // Positions are fractions of the picture, from 0 to 1, so the noise pattern spans it
            // exactly whatever its size.
            const Vec2 at = (Vec2{static_cast<float>(x), static_cast<float>(y)} + 0.5f) / size;
            const float n = tilingNoise(at, s.cells, s.octaves, s.seed);
            // The range is stretched to 0..1 before `amount` scales it: with range 0.4 to 0.8, a
            // noise value of 0.5 gives a cover of 0.25.
            const float cover = std::clamp((n - s.range.x) / span, 0.0f, 1.0f) * s.amount;
            blend(canvas[static_cast<std::size_t>(y) * recipe.width + x], *s.fill, cover);
        }
    }
}

} // namespace

double paintSteps(const SpriteRecipe& recipe) {
    const double w = recipe.width, h = recipe.height;
    double steps = 0;
    for (const SpriteShape& s : recipe.shapes) {
        if (s.kind == SpriteShape::Kind::Noise) {
            // Noise visits each pixel once, but every octave is counted as a separate visit.
            steps += w * h * s.octaves;
            continue;
        }
        const Box b = reach(s, recipe);
        const auto sx = shifts(b.low.x, b.high.x, recipe.width, recipe.tile);
        const auto sy = shifts(b.low.y, b.high.y, recipe.height, recipe.tile);
        // An empty box in a tiling picture gives a last shift below the first, which counts as no
        // copies.
        const double copies =
            std::max(0.0, double(sx[1]) - sx[0] + 1) * std::max(0.0, double(sy[1]) - sy[0] + 1);
        const double bw = std::clamp(double(b.high.x - b.low.x), 0.0, w);
        const double bh = std::clamp(double(b.high.y - b.low.y), 0.0, h);
        // Each copy is charged for the full box, even where the image clips it. A 20 by 20 box
        // across one side edge of a 64 pixel tile counts 2 * 400 = 800 steps, though about half of
        // them are painted.
        steps += copies * bw * bh;
    }
    return steps;
}

SpriteImage paintSprite(const SpriteRecipe& recipe, std::string name) {
    const std::size_t count =
        static_cast<std::size_t>(recipe.width) * static_cast<std::size_t>(recipe.height);
    const Color& bg = recipe.background;
    // The background is premultiplied to match what blend() expects to find.
    std::vector<Pixel> canvas(count, Pixel{bg.r * bg.a, bg.g * bg.a, bg.b * bg.a, bg.a});

    for (const SpriteShape& s : recipe.shapes) {
        if (s.kind == SpriteShape::Kind::Noise) {
            paintNoise(s, recipe, canvas);
            continue;
        }
        const Box b = reach(s, recipe);
        const auto [kx0, kx1] = shifts(b.low.x, b.high.x, recipe.width, recipe.tile);
        const auto [ky0, ky1] = shifts(b.low.y, b.high.y, recipe.height, recipe.tile);
        for (int ky = ky0; ky <= ky1; ++ky)
            for (int kx = kx0; kx <= kx1; ++kx)
                paintShape(s, {float(kx * recipe.width), float(ky * recipe.height)}, recipe,
                           canvas);
    }

    SpriteImage image;
    image.name = std::move(name);
    image.width = recipe.width;
    image.height = recipe.height;
    image.border = recipe.border;
    image.pixels.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const Pixel& p = canvas[i];
        // Back to straight alpha; a clear pixel takes the background's colour, so filtering at
        // the edges blends towards it rather than towards black.
        const float a = p[3];
        // At this limit alpha times 255 is about 0.498 and rounds to 0, so a pixel taken as clear
        // also stores alpha 0. The test also keeps the division away from a zero alpha.
        const bool clear = a <= 1.0f / 512.0f;
        image.pixels[i * 4 + 0] = toByte(clear ? bg.r : p[0] / a);
        image.pixels[i * 4 + 1] = toByte(clear ? bg.g : p[1] / a);
        image.pixels[i * 4 + 2] = toByte(clear ? bg.b : p[2] / a);
        image.pixels[i * 4 + 3] = toByte(a);
    }
    return image;
}

} // namespace hf
