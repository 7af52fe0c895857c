#include "platform/core/random.h"

namespace hf {

// Own mappings rather than the standard distributions, whose results differ between libraries.
float Random::range(float a, float b) {
    double u = static_cast<double>(engine_()) / 4294967295.0;
    return static_cast<float>(a + (static_cast<double>(b) - a) * u);
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>((engine_() * span) >> 32));
}

} // namespace hf
