#include "world/well.h"

#include "platform/core/time.h"
#include "spots/use_spot_hint.h"

namespace hf {

namespace {
constexpr double kWheelSoundDelay = 0.1;
constexpr float kWaterScroll = 0.1f;
} // namespace

void Well::update() {
    fadeHint(*Kran1, *KranCrest1, alpha, ghost, time().deltaTime);
    water->setTextureOffset(Material::kMainTexture, Vec2(0.0f, offset));
    offset += time().deltaTime * kWaterScroll;
}

void Well::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "MainCamera") return;
    // The hint comes first even with the wheel in the hand; fitting it hides the images at once.
    showHint(*Kran1, *KranCrest1, alpha);
    if (KranObject->takeKran) fitWheel();
}

void Well::onTriggerExit(Collider& other) {
    if (other.gameObject().tag() == "MainCamera") ghost = true;
}

void Well::fitWheel() {
    podborKran& kran = *KranObject;
    GameObject& wheelObject = *KranObject.object();
    wheelObject.setActive(false);
    wheelObject.transform().setParent(nullptr, true);
    kran.takeKran = false;
    kran.takeDrop = false; // the hand is free for the wheel's group again
    kran.drop->setEnabled(false);
    KranAnimObject->setActive(true);
    KranCrest1->setEnabled(false);
    Kran1->setEnabled(false);
    sourse->play();
    startRoutine(startSound());
    anim1->setTrigger("trig1");
    anim2->setTrigger("trig2");
    anim3->setTrigger("trig3");
}

Routine Well::startSound() {
    co_await wait(kWheelSoundDelay);
    sourse->playOneShot(wheel);
}

} // namespace hf
