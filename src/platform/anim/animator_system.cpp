#include "platform/anim/detail/animator_system.h"

#include "platform/anim/animator.h"
#include "platform/core/engine.h"

namespace hf {

void AnimatorSystem::advance() {
    const float dt = scene_.engine().time().deltaTime;
    // Asked again for each animator: an earlier one's event may switch objects on or off.
    for (Animator* animator : scene_.findAll<Animator>())
        if (animator->isActiveAndEnabled()) animator->advance(dt);
}

} // namespace hf
