/*
 * Turns this object toward `clown` frame by frame while `screamer` is set, keeping `controller`
 * disabled meanwhile.
 */
#include "world/crimmer_script.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

#include <algorithm>

namespace hf {

void crimmer_script::update() {
    if (!screamer) return;
    const Quat look = lookRotation(clown->position() - transform().position());
    // The clamp keeps a long frame from overshooting: speed 5 over 0.3 s gives 1.5, cut to 1, a
    // full turn.
    const float t = std::clamp(speed * time().deltaTime, 0.0f, 1.0f);
    transform().setRotation(nlerp(transform().rotation(), look, t));
    controller->setEnabled(false);
}

} // namespace hf
