/*
 * Eases the body's rotation towards `clown` while `screamer` is set, and disables the player
 * controller, whose look() writes the same rotation.
 */
#include "player/crimmer_script.h"

#include "platform/core/ease.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace hf {

void crimmer_script::update() {
    if (!screamer) return;
    const Quat look = lookRotation(clown->position() - transform().position());
    transform().setRotation(easeRotation(transform().rotation(), look, speed, time().deltaTime));
    controller->setEnabled(false);
}

} // namespace hf
