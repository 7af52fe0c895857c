#include "world/bugor.h"

#include "platform/core/time.h"
#include "spots/use_spot_hint.h"

namespace hf {

namespace {
constexpr double kDigSeconds = 0.4;
} // namespace

void bugor::update() { fadeHint(*lopataImage, *lopatacrest, alpha, ghost, time().deltaTime); }

void bugor::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "MainCamera") return;
    if (lopata->takeDrop) {
        startRoutine(startBugor());
        sourse->play();
    } else {
        showHint(*lopataImage, *lopatacrest, alpha);
    }
}

void bugor::onTriggerExit(Collider& other) {
    if (other.gameObject().tag() == "MainCamera") ghost = true;
}

Routine bugor::startBugor() {
    co_await wait(kDigSeconds);
    // The trigger volume and this script go with the mound; so does its sound.
    gameObject().setActive(false);
}

} // namespace hf
