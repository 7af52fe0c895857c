#include "endings/electro_end.h"

namespace hf {

void ElectroEnd::probeEntered() {
    // The generator's state as it is on entry: fuelling it later shows no button until the next.
    if (!generator->running()) {
        showHint();
        return;
    }
    alpha = 1.0f;
    ElectroImage->color = hintColor(alpha);
    Electrocrest->setEnabled(false);
    enableElectro->setEnabled(true);
}

void ElectroEnd::probeLeft() { enableElectro->setEnabled(false); }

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
