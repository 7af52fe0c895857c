#include "endings/generator.h"

namespace hf {

namespace {
constexpr Color kStopped{31.0f / 255, 58.0f / 255, 28.0f / 255, 1.0f};
constexpr Color kRunning{0.1f, 1.0f, 0.0f, 1.0f};
} // namespace

void Generator::start() { mat->color = kStopped; }

void Generator::updateSpot() {
    // Every frame, so that a later hint (which shows the stopped colour) never sticks.
    if (running()) mat->color = kRunning;
}

void Generator::probeEntered() {
    if (inHand(*Canistra)) {
        pourFuel();
        return;
    }
    mat->color = kStopped;
    showHint();
}

void Generator::pourFuel() {
    sourse->play();
    useUp(*Canistra, *drop);
    Generatorcrest->setEnabled(false);
}

} // namespace hf
