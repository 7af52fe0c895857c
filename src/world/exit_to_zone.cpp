/*
 * Shows the notice when the player enters and runs its fade as a routine, both writing the opacity
 * through `a`.
 */
#include "world/exit_to_zone.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"

namespace hf {

void exitToZone::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "Player") return;
    a = 1;
    exitText->color = Color{255, 255, 255, 1.0f};
}

void exitToZone::onTriggerExit(Collider& other) {
    if (other.gameObject().tag() == "Player") startRoutine(GhostText());
}

Routine exitToZone::GhostText() {
    a = 1;
    while (a > 0) {
        a -= time().deltaTime;
        exitText->color = Color{255, 255, 255, a};
        // Lets a frame pass; without it the loop would run through the whole fade at once.
        co_await wait(0);
    }
}

} // namespace hf
