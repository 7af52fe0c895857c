#include "items/take_script.h"

#include "platform/physics/collider.h"

namespace hf {

void takeScript::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "MainCamera") return;
    take->setActive(true);
    TakeUI->setEnabled(true);
}

void takeScript::onTriggerExit(Collider& other) {
    if (other.gameObject().tag() != "MainCamera") return;
    take->setActive(false);
    TakeUI->setEnabled(false);
}

void takeScript::takes() {
    // The button stays shown: only leaving the zone hides it, so a second press repeats this.
    takeAnim->setTrigger("ttrigger");
    player->mapActiv = 1.0f;
    TakeUI->setEnabled(false);
    startRoutine(destroycandy());
}

Routine takeScript::destroycandy() {
    co_await wait(0.7);
    gameObject().setActive(false);
}

} // namespace hf
