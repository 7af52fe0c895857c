// Smooth value noise that repeats across a picture's edges: random values on a lattice of whole
// cells (wrapped, so the last cell blends into the first), eased between, summed over octaves
// that double the cells at half the weight. Integer hashing keeps it the same on every machine.
#pragma once

#include "platform/core/math.h"

#include <cstdint>

namespace hf {

// At `at`, in fractions of the picture (0..1 along each side); the result lies in 0..1.
float tilingNoise(Vec2 at, glm::ivec2 cells, int octaves, std::uint32_t seed);

} // namespace hf
