/*
 * Passes trigger events from objects tagged MainCamera on to the concrete spot, and fades its hint
 * before the spot's own step in each update.
 */
#include "spots/use_spot.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace hf {

namespace {
bool isProbe(const Collider& other) { return other.gameObject().tag() == "MainCamera"; }
} // namespace

void UseSpot::update() {
    if (ghost) {
        alpha -= time().deltaTime;
        paintHint();
    }
    // Tested after painting, so the last frame's alpha still reaches the pictures: 0.01 less a
    // 0.016 frame paints -0.006, then the fade ends.
    if (alpha <= 0.0f) ghost = false;
    updateSpot();
}

void UseSpot::onTriggerEnter(Collider& other) {
    if (isProbe(other)) probeEntered();
}

void UseSpot::onTriggerExit(Collider& other) {
    if (!isProbe(other)) return;
    ghost = true;
    probeLeft();
}

void UseSpot::showHint() {
    alpha = 1.0f;
    paintHint();
}

void UseSpot::paintHint() {
    for (Image* image : hintImages()) image->color = hintColor(alpha);
}

void UseSpot::useUp(CarryableItem& item, Image& dropButton) {
    item.gameObject().setActive(false);
    item.takeDrop = false;
    dropButton.setEnabled(false);
}

} // namespace hf
