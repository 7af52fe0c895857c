// Samples a clip's curves at a time and writes them to their targets: transforms, an Image's or
// Text's colour, an Image's fill, an object's active flag.
#pragma once

#include "platform/anim/animator_controller.h"

#include <array>

namespace hf {

// The curve's value at `time`: linear between keys, held before the first and after the last.
// An "active" curve steps instead (the last key at or before `time`). Only the first
// curvePropertyWidth(curve.property) numbers are meaningful.
std::array<float, 4> sampleCurve(const AnimationCurve& curve, float time);

// Writes every curve of `clip` at `time`; `owner` is the object of curves without a target.
// Curves whose target has left the scene are skipped.
void poseClip(const AnimationClip& clip, float time, GameObject& owner);

} // namespace hf
