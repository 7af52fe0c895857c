#include "world/agent_steps.h"

#include "platform/core/transform.h"

#include <cmath>

namespace hf {

namespace {

// Further than this in one frame is a placing, not a walk.
constexpr float kJump = 5.0f;

} // namespace

void AgentSteps::start() {
    last_ = transform().position();
    pitch_ = feet->pitch;
}

void AgentSteps::update() {
    const Vec3 now = transform().position();
    const float moved = std::hypot(now.x - last_.x, now.z - last_.z);
    last_ = now;
    if (moved > kJump) return;
    walked_ += moved;
    if (walked_ < stride) return;
    walked_ = std::fmod(walked_, stride);
    leftFoot_ = !leftFoot_;
    feet->pitch = leftFoot_ ? pitch_ * otherFoot : pitch_;
    ++footfalls;
    // Once over the clip, so a quick pace never cuts the last footfall short.
    feet->playOneShot(feet->clip);
}

} // namespace hf
