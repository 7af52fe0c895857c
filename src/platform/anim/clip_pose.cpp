/*
 * Samples the curves of a clip at one time and writes the results to scene objects. poseClip finds
 * the target of a curve, sampleCurve computes up to four numbers, and write passes them to the
 * transform, widget or active flag. Nothing is kept between calls, so a pose depends on the clip
 * and the time given.
 */
#include "platform/anim/detail/clip_pose.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <algorithm>

namespace hf {

// Needs at least one key. With keys [0, 0] and [1, 1] and time 0.25, next is 1, f is 0.25 and the
// result is 0.25.
std::array<float, 4> sampleCurve(const AnimationCurve& curve, float time) {
    const std::size_t width = curvePropertyWidth(curve.property);
    std::array<float, 4> out{};
    auto key = [&](std::size_t i) {
        return curve.values.begin() + static_cast<std::ptrdiff_t>(i * width);
    };
    // The first key after `time`.
    const std::size_t next = static_cast<std::size_t>(
        std::upper_bound(curve.times.begin(), curve.times.end(), time) - curve.times.begin());
    // Before the first key its value is held, and from the last key on the last value is. Active
    // curves keep the previous key's value, as a flag has nothing in between.
    if (next == 0 || next == curve.times.size() || curve.property == CurveProperty::Active) {
        const std::size_t held = next == 0 ? 0 : next - 1;
        std::copy(key(held), key(held) + static_cast<std::ptrdiff_t>(width), out.begin());
        return out;
    }
    const float t0 = curve.times[next - 1];
    const float f = (time - t0) / (curve.times[next] - t0);
    for (std::size_t j = 0; j < width; ++j) {
        const float a = *(key(next - 1) + static_cast<std::ptrdiff_t>(j));
        const float b = *(key(next) + static_cast<std::ptrdiff_t>(j));
        out[j] = a + (b - a) * f;
    }
    return out;
}

namespace {

void write(const AnimationCurve& curve, const std::array<float, 4>& v, GameObject& target) {
    const Vec3 xyz(v[0], v[1], v[2]);
    switch (curve.property) {
    case CurveProperty::Position:
        target.transform().setLocalPosition(xyz);
        break;
    case CurveProperty::Rotation:
        target.transform().setLocalEulerAngles(xyz);
        break;
    case CurveProperty::Scale:
        target.transform().setLocalScale(xyz);
        break;
    case CurveProperty::Color: {
        const Color color{v[0], v[1], v[2], v[3]};
        if (auto* image = target.get<Image>())
            image->color = color;
        else if (auto* text = target.get<Text>())
            text->color = color;
        break;
    }
    case CurveProperty::FillAmount:
        if (auto* image = target.get<Image>()) image->setFillAmount(v[0]);
        break;
    case CurveProperty::Active:
        // Active keys may be plain numbers, so 0.5 and above count as on.
        target.setActive(v[0] >= 0.5f);
        break;
    }
}

} // namespace

void poseClip(const AnimationClip& clip, float time, GameObject& owner) {
    for (const auto& curve : clip.curves) {
        // An explicit target that is gone gives null and its curve is skipped, instead of falling
        // back to the owner.
        GameObject* target = curve.onOwnObject ? &owner : curve.target.get();
        if (target) write(curve, sampleCurve(curve, time), *target);
    }
}

} // namespace hf
