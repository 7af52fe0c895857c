// Reads the clip part of one state of a controller: length, loop, speed, curves and events.
#pragma once

#include "platform/anim/animator_controller.h"
#include "platform/anim/detail/anim_json.h"

#include <optional>

namespace hf {

// The state's clip, or none when the state names no clip keys; problems go to `reader`.
// `owner` is the animator's own object, the target of curves that name none (may be null).
std::optional<AnimationClip> readClip(const nlohmann::json& state,
                                      const std::string& path,
                                      const AnimatorController& controller,
                                      GameObject* owner,
                                      AnimJsonReader& reader);

} // namespace hf
