#include "world/zamok.h"

namespace hf {

namespace {
constexpr float kContactOffset = 0.5f;
// The opening sound is cut here whatever the clip's length.
constexpr double kSoundSeconds = 2.0;
} // namespace

void PadlockScript::start() {
    zamokcol->contactOffset = kContactOffset;
    zamokRig->setKinematic(true);
}

void PadlockScript::onTriggerEnter(Collider& other) {
    // No guard against a second opening: a later entry with the key does all of this again.
    if (other.gameObject().tag() != "MainCamera" || !keyHeld()) return;
    zamokRig->setKinematic(false);
    zamokRig->setDetectCollisions(true);
    lockAnim->setTrigger("triggerAnimLock");
    openSound->play();
    startRoutine(offvalume());
    openzamok = true;
}

Routine PadlockScript::offvalume() {
    co_await wait(kSoundSeconds);
    openSound->volume = 0.0f;
}

bool zamok::keyHeld() const { return key->takeDrop; }
bool zamok2::keyHeld() const { return key->takeDrop; }

} // namespace hf
