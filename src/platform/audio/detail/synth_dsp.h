// The small signal-processing pieces clip synthesis is built from: a portable seeded random
// stream (so a recipe renders the same on every platform), band-limited oscillator edges and
// one- and two-pole filters.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace hf::synth {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// splitmix64: tiny, fast and the same everywhere (the standard distributions are not).
class SynthRandom {
public:
    explicit SynthRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, 1)
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    // [-1, 1)
    double signedUnit() { return unit() * 2.0 - 1.0; }

private:
    std::uint64_t state_;
};

// Smooths the jump of a saw or square edge over one sample (polyBLEP), against aliasing.
inline double polyBlep(double phase, double step) {
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

enum class FilterKind { Lowpass, Highpass, Bandpass };

// A biquad (two poles, the usual cookbook responses) or a one-pole low/high pass.
class Filter {
public:
    Filter(FilterKind kind, int poles, double q) : kind_(kind), poles_(poles), q_(q) {}

    void tune(double frequency, double sampleRate) {
        const double f = std::min(frequency, sampleRate * 0.49);
        if (poles_ == 1) {
            pole_ = std::exp(-kTwoPi * f / sampleRate);
            return;
        }
        const double w = kTwoPi * f / sampleRate;
        const double cw = std::cos(w);
        const double alpha = std::sin(w) / (2.0 * q_);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (kind_) {
        case FilterKind::Lowpass:
            b0 = b2 = (1.0 - cw) * 0.5;
            b1 = 1.0 - cw;
            break;
        case FilterKind::Highpass:
            b0 = b2 = (1.0 + cw) * 0.5;
            b1 = -(1.0 + cw);
            break;
        case FilterKind::Bandpass:
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
        }
        const double a0 = 1.0 + alpha;
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2.0 * cw / a0;
        a2_ = (1.0 - alpha) / a0;
    }

    double process(double x) {
        if (poles_ == 1) {
            low_ = (1.0 - pole_) * x + pole_ * low_;
            return kind_ == FilterKind::Highpass ? x - low_ : low_;
        }
        // Transposed direct form II.
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    FilterKind kind_;
    int poles_;
    double q_;
    double pole_ = 0, low_ = 0;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

} // namespace hf::synth
