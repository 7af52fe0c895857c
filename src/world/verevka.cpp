#include "world/verevka.h"

#include "platform/core/time.h"
#include "spots/use_spot_hint.h"

namespace hf {

namespace {
constexpr double kCutSeconds = 0.4;
} // namespace

void verevka::update() { fadeHint(*SecatorImage, *Secatorcrest, alpha, ghost, time().deltaTime); }

void verevka::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "MainCamera") return;
    if (secator->takeDrop) {
        sourse->play();
        startRoutine(startVer());
        rig2->setKinematic(false);
    } else {
        showHint(*SecatorImage, *Secatorcrest, alpha);
    }
}

void verevka::onTriggerExit(Collider& other) {
    if (other.gameObject().tag() == "MainCamera") ghost = true;
}

Routine verevka::startVer() {
    co_await wait(kCutSeconds);
    gameObject().setActive(false);
    ver->setActive(false);
}

} // namespace hf
