// The engine's one seeded random generator: the same seed and inputs give the same game.
#pragma once

#include <cstdint>
#include <random>

namespace hf {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
    void seed(std::uint32_t seed) { engine_.seed(seed); }

    // Uniform in the closed range [a, b].
    float range(float a, float b);
    // Uniform whole number in the half-open range [a, b); `a` when the range is empty.
    int range(int a, int b);

private:
    std::mt19937 engine_;
};

} // namespace hf
