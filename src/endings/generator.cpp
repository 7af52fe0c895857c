#include "endings/generator.h"

#include "endings/hint_colors.h"
#include "platform/core/time.h"

namespace hf {

namespace {
constexpr Color kStopped{31.0f / 255, 58.0f / 255, 28.0f / 255, 1.0f};
constexpr Color kRunning{0.1f, 1.0f, 0.0f, 1.0f};
} // namespace

void Generator::start() { mat->color = kStopped; }

void Generator::update() {
    if (ghost) {
        alpha -= time().deltaTime;
        setHintAlpha({&*GeneratorImage, &*Generatorcrest}, alpha);
    }
    if (alpha <= 0.0f) ghost = false;
    // Every frame, so that a later hint (which shows the stopped colour) never sticks.
    if (running()) mat->color = kRunning;
}

void Generator::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "MainCamera") return;
    if (Canistra->takeDrop) {
        pourFuel();
        return;
    }
    alpha = 1.0f;
    mat->color = kStopped;
    setHintAlpha({&*GeneratorImage, &*Generatorcrest}, 1.0f);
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
