/*
 * Turns the key or a button press into one of two requests, `sitdown` or `sitbool`, which update()
 * carries out over the following frames by easing the capsule's height. SitUpp() and SitDownn()
 * set the two flags as opposites, and each starts a coroutine that flips `sitPC`, which decides
 * which of them the next key press calls.
 */
#include "player/sit_script.h"

#include "platform/core/ease.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace hf {

void SitScript::update() {
    // sitPC changes a frame late, so one press never both sits and stands.
    if (input().getKeyDown("c") && !sitPC) SitUpp();
    if (input().getKeyDown("c") && sitPC) SitDownn();

    if (sitbool) {
        // A bunker cancels standing up: the height then stays as it is until `bunker` clears, when
        // the last line of update() eases it to 3.
        if (bunker) {
            sitbool = false;
        } else {
            setSit(false);
            approachHeight(3.0f, 5.0f);
        }
    }
    if (sitdown) {
        if (bunker) {
            approachHeight(1.1f, 3.0f);
        } else {
            setSit(true);
            approachHeight(1.5f, 3.0f);
        }
    }
    if (!bunker && !sitdown && !sitbool) approachHeight(3.0f, 5.0f);
}

void SitScript::SitUpp() {
    SitUp->setEnabled(false);
    SitDown->setEnabled(true);
    sitbool = false;
    sitdown = true;
    // Lasts only until the controller's staminaStep(), which writes speedMovie each frame (1.5
    // while Sit).
    controller->speedMovie = 2.0f;
    value->volume = 0.2f;
    startRoutine(sitPC_Cour());
}

void SitScript::SitDownn() {
    SitUp->setEnabled(true);
    SitDown->setEnabled(false);
    sitbool = true;
    sitdown = false;
    controller->speedMovie = 3.7f;
    value->volume = 0.055f;
    startRoutine(sitPC_Cour2());
}

void SitScript::approachHeight(float height, float rate) {
    // At 60 frames a second, rate 5 gives a share of 1/12: a height of 1.5 bound for 3 becomes
    // 1.625.
    const float t = easeShare(rate, time().deltaTime);
    const float current = sit->height();
    sit->setHeight(current + (height - current) * t);
}

void SitScript::setSit(bool sitting) { player->Sit = sitting; }

Routine SitScript::sitPC_Cour() {
    co_await wait(0.0);
    sitPC = true;
}

Routine SitScript::sitPC_Cour2() {
    co_await wait(0.0);
    sitPC = false;
}

} // namespace hf
