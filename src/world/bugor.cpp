#include "world/bugor.h"

namespace hf {

namespace {
constexpr double kDigSeconds = 0.4;
} // namespace

void bugor::probeEntered() {
    if (inHand(*lopata)) {
        startRoutine(startBugor());
        sourse->play();
    } else {
        showHint();
    }
}

Routine bugor::startBugor() {
    co_await wait(kDigSeconds);
    // The trigger volume and this script go with the mound; so does its sound.
    gameObject().setActive(false);
}

} // namespace hf
