#include "endings/generator.h"

#include "platform/core/time.h"
#include "spots/use_spot_hint.h"

namespace hf {

namespace {
constexpr Color kStopped{31.0f / 255, 58.0f / 255, 28.0f / 255, 1.0f};
constexpr Color kRunning{0.1f, 1.0f, 0.0f, 1.0f};
} // namespace

void Generator::start() { mat->color = kStopped; }

void Generator::update() {
    fadeHint(*GeneratorImage, *Generatorcrest, alpha, ghost, time().deltaTime);
    // Every frame, so that a later hint (which shows the stopped colour) never sticks.
    if (running()) mat->color = kRunning;
}

void Generator::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "MainCamera") return;
    if (Canistra->takeDrop) {
        pourFuel();
        return;
    }
    mat->color = kStopped;
    showHint(*GeneratorImage, *Generatorcrest, alpha);
}

void Generator::onTriggerExit(Collider& other) {
    if (other.gameObject().tag() == "MainCamera") ghost = true;
}

void Generator::pourFuel() {
    sourse->play();
    Canistra.object()->setActive(false);
    Canistra->takeDrop = false; // the hand is free for the canister's group again
    Generatorcrest->setEnabled(false);
    drop->setEnabled(false);
}

} // namespace hf
