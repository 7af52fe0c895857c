#include "platform/core/ease.h"

#include <algorithm>
#include <cmath>

namespace hf {

namespace {
// The frame the eases were tuned at, as the engine hands it to scripts at 60 frames a second.
constexpr float kTunedFrame = 1.0f / 60.0f;
// The steps of the longest frame the engine counts at normal speed, and a margin for a faster
// clock; a frame longer still shares them out.
constexpr double kMostRotationSteps = 64.0;
} // namespace

float easeShare(float ratePerSecond, float seconds) {
    if (!(seconds > 0.0f) || !(ratePerSecond > 0.0f)) return 0.0f;
    // The product of two floats is exact in a double and, for any rate of a half or more, so is
    // the share kept over a tuned frame: a tuned frame then gives back, bit for bit, the float
    // product that the eases once used.
    const double tunedShare = static_cast<double>(ratePerSecond) * kTunedFrame;
    if (tunedShare >= 1.0) return 1.0f;
    const double tunedFrames = static_cast<double>(seconds) / kTunedFrame;
    return static_cast<float>(1.0 - std::pow(1.0 - tunedShare, tunedFrames));
}

Quat easeRotation(const Quat& from, const Quat& to, float ratePerSecond, float seconds) {
    if (!(seconds > 0.0f)) return from;
    // A tuned frame is one step exactly, as the ease always was at 60 frames a second.
    const double steps =
        std::min(std::ceil(static_cast<double>(seconds) / kTunedFrame), kMostRotationSteps);
    const float share = easeShare(ratePerSecond, static_cast<float>(seconds / steps));
    Quat turned = from;
    for (int i = 0; i < static_cast<int>(steps); ++i) turned = nlerp(turned, to, share);
    return turned;
}

} // namespace hf
