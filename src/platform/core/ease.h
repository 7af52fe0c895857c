// Easing by frame time that plays the same at any frame rate. The game's eases were tuned as
// "each frame, close rate x frame time of what is left" at 60 frames a second; done so at another
// rate they run slower at high rates and leap in a stall. easeShare gives the share of what is left
// that a frame closes so that, frame after frame, every rate closes what sixtieths of a second
// would have closed over the same game time. A sixtieth closes exactly rate x 1/60, as it always
// did, so the game at 60 frames a second is what it was.
#pragma once

#include "platform/core/math.h"

namespace hf {

// The share of the remaining way, in [0, 1], that a frame of `seconds` closes for an ease tuned
// to close `ratePerSecond` x 1/60 of it each sixtieth of a second. A rate of 60 or more arrives at
// once, as a sixtieth already did; no time, a rate of zero or less, or NaN, closes nothing.
float easeShare(float ratePerSecond, float seconds);

// Turns `from` towards `to` as such an ease by normalised lerp does over a frame of `seconds`. A
// frame longer than a sixtieth is turned in equal steps no longer than one: a single long step
// cuts across the arc that sixtieths would have followed and comes out ahead of them in a stall.
Quat easeRotation(const Quat& from, const Quat& to, float ratePerSecond, float seconds);

} // namespace hf
