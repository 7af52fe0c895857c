#include "items/hand_zanyato.h"

#include "platform/core/time.h"

namespace hf {

void HandZanyato::update() {
    // No lower bound: a hidden notice keeps falling, and ghost brings it straight back to 1.
    if (ghost)
        alpha = 1.0f;
    else
        alpha -= time().deltaTime;
    hand->color = Color{255, 255, 255, alpha};
}

} // namespace hf
