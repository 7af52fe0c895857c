/*
 * Lets callers add animation without including the detail header: they receive the AnimatorSystem
 * as a SceneSystem they own.
 */
#include "platform/anim/anim_components.h"

#include "platform/anim/animator.h"
#include "platform/anim/detail/animator_system.h"
#include "platform/core/class_registry.h"

namespace hf {

void registerAnimComponents(ClassRegistry& registry) { HF_REGISTER(registry, Animator); }

std::unique_ptr<SceneSystem> makeAnimatorSystem(Scene& scene) {
    return std::make_unique<AnimatorSystem>(scene);
}

} // namespace hf
