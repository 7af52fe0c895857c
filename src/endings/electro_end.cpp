#include "endings/electro_end.h"

#include "platform/core/time.h"
#include "spots/use_spot_hint.h"

namespace hf {

void ElectroEnd::update() {
    fadeHint(*ElectroImage, *Electrocrest, alpha, ghost, time().deltaTime);
}

void ElectroEnd::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "MainCamera") return;
    // The generator's state as it is on entry: fuelling it later shows no button until the next.
    const bool running = generator->running();
    alpha = 1.0f;
    ElectroImage->color = hintColor(1.0f);
    if (running) {
        Electrocrest->setEnabled(false);
        enableElectro->setEnabled(true);
    } else {
        Electrocrest->color = hintColor(1.0f);
    }
}

void ElectroEnd::onTriggerExit(Collider& other) {
    if (other.gameObject().tag() != "MainCamera") return;
    ghost = true;
    enableElectro->setEnabled(false);
}

void ElectroEnd::EnableRichag() {
    richag->setTrigger("electroTrigger");
    sourse->play();
    startRoutine(startEnd());
    // The car's next update starts the closing sequence, whatever parts it has.
    car->end = 3;
}

Routine ElectroEnd::startEnd() {
    co_await wait(2);
    carSound->play();
    CarAnim->setTrigger("startCarTrigger");
    Most->setTrigger("MostTrigger");
}

} // namespace hf
