#include "items/pizza.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"

namespace hf {

void pizza::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "MainCamera") return;
    alpha = 1.0f;
    iwontpizza->color = Color{255, 255, 255, 1.0f};
    ghost = false;
}

void pizza::onTriggerExit(Collider& other) {
    if (other.gameObject().tag() == "MainCamera") ghost = true;
}

void pizza::update() {
    // Until the probe first enters, the text keeps the colour the scene gave it.
    if (ghost) {
        alpha -= time().deltaTime;
        iwontpizza->color = Color{255, 255, 255, alpha};
    }
    if (alpha <= 0.0f) ghost = false;
}

} // namespace hf
