/*
 * Cuts the rope or shows the hint, depending on whether the tool is in hand.
 */
#include "world/verevka.h"

namespace hf {

namespace {
constexpr double kCutSeconds = 0.4;
} // namespace

void verevka::probeEntered() {
    if (inHand(*secator)) {
        sourse->play();
        startRoutine(startVer());
        // Freed before the wait ends, so the body is already falling while the rope model still
        // shows for 0.4 s.
        rig2->setKinematic(false);
    } else {
        showHint();
    }
}

Routine verevka::startVer() {
    co_await wait(kCutSeconds);
    gameObject().setActive(false);
    ver->setActive(false);
}

} // namespace hf
