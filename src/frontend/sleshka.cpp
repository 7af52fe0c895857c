#include "frontend/sleshka.h"

namespace hf {

void sleshka::start() { startRoutine(StartScene()); }

Routine sleshka::StartScene() {
    co_await wait(17);
    busscene = true;
}

void sleshka::update() {
    GameObject& watched = busscene ? *target : *targetBus;
    Vec3 p = watched.transform().position();
    // Keep our own height so only the heading changes.
    transform().lookAt(Vec3(p.x, transform().position().y, p.z));
}

void sleshka2::update() { transform().lookAt(target->transform().position()); }

} // namespace hf
