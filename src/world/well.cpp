#include "world/well.h"

#include "platform/core/time.h"

namespace hf {

namespace {
constexpr double kWheelSoundDelay = 0.1;
constexpr float kWaterScroll = 0.1f;
} // namespace

void Well::updateSpot() {
    water->setTextureOffset(Material::kMainTexture, Vec2(0.0f, offset));
    offset += time().deltaTime * kWaterScroll;
}

void Well::probeEntered() {
    // The hint comes first even with the wheel in the hand; fitting it hides the images at once.
    showHint();
    if (KranObject->takeKran) fitWheel();
}

void Well::fitWheel() {
    podborKran& kran = *KranObject;
    useUp(kran, *kran.drop);
    kran.transform().setParent(nullptr, true);
    kran.takeKran = false;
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
