/*
 * Blends hashed values at the corners of a grid and sums octaves of that at halving weights.
 * Corner indices wrap at the cell counts, which makes opposite edges meet; both counts must be
 * positive.
 */
#include "platform/text/detail/tiling_noise.h"

#include <cmath>

namespace hf {

namespace {

// A well-mixed 32-bit hash (two multiply-xorshift rounds).
std::uint32_t mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

float latticeValue(int x, int y, std::uint32_t seed) {
    const std::uint32_t h =
        mix(static_cast<std::uint32_t>(x) ^ mix(static_cast<std::uint32_t>(y) ^ mix(seed)));
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

int wrap(int i, int period) {
    // The remainder takes the sign of i: -1 % 4 is -1, which becomes 3.
    const int r = i % period;
    return r < 0 ? r + period : r;
}

float ease(float t) { return t * t * (3.0f - 2.0f * t); }

float octave(Vec2 at, glm::ivec2 cells, std::uint32_t seed) {
    const float x = at.x * static_cast<float>(cells.x);
    const float y = at.y * static_cast<float>(cells.y);
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = ease(x - fx), ty = ease(y - fy);
    // With 4 cells, the last cell's right corner, 4, wraps to corner 0.
    const int xa = wrap(x0, cells.x), xb = wrap(x0 + 1, cells.x);
    const int ya = wrap(y0, cells.y), yb = wrap(y0 + 1, cells.y);
    const float top =
        latticeValue(xa, ya, seed) + (latticeValue(xb, ya, seed) - latticeValue(xa, ya, seed)) * tx;
    const float bottom =
        latticeValue(xa, yb, seed) + (latticeValue(xb, yb, seed) - latticeValue(xa, yb, seed)) * tx;
    return top + (bottom - top) * ty;
}

} // namespace

float tilingNoise(Vec2 at, glm::ivec2 cells, int octaves, std::uint32_t seed) {
    float sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += octave(at, cells, seed + static_cast<std::uint32_t>(o) * 0x9e3779b9U) * weight;
        total += weight;
        weight *= 0.5f;
        // Doubling keeps the counts whole, so each octave still repeats across the edges.
        cells *= 2;
    }
    // Dividing by the summed weights (1.75 for three octaves) keeps the result in 0..1; no octaves
    // gives 0.
    return total > 0 ? sum / total : 0.0f;
}

} // namespace hf
