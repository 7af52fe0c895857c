/*
 * Runs one coroutine from start(): a single wait, then the whole swap without another pause.
 */
#include "frontend/catscenes.h"

namespace hf {

void catscenes::start() { startRoutine(StartScene()); }

Routine catscenes::StartScene() {
    co_await wait(17);
    startPlay->setActive(false);
    player->setActive(true);
    poloski->setActive(false);
    interf->setEnabled(true);
}

} // namespace hf
