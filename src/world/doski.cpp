#include "world/doski.h"

#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace hf {

namespace {
// The prising sound is cut here whatever the clip's length.
constexpr double kSoundSeconds = 1.0;
} // namespace

void BoardScript::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "MainCamera") return;
    // A loose board has no guard: a later entry with the crowbar pushes it again.
    if (Montbool) {
        rig->setKinematic(false);
        if (!sourse->isPlaying()) sourse->play();
        opendoor = true;
        transform().setParent(nullptr, true);
        rig->addImpulse(transform().forward() * push_);
        startRoutine(offvalume());
    }
    log().write("доска");
}

Routine BoardScript::offvalume() {
    co_await wait(kSoundSeconds);
    sourse->volume = 0.0f;
}

void Doski::update() {
    // The door is freed in the first frame in which all three boards are off, and again after.
    if (doska1->opendoor && doska2->opendoor && opendoor) door->doskiOn = false;
}

} // namespace hf
