/*
 * Swaps the two floors; `startbreak` stays set, so a later entry would only repeat the same calls.
 */
#include "world/proval_podval.h"

#include "platform/physics/collider.h"

namespace hf {

void Proval_podval::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "Player" || !startbreak) return;
    pol->setActive(false);
    pol_dirka->setActive(true);
}

} // namespace hf
