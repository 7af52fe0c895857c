/*
 * Turns enter and exit events into plain writes of one flag on another script, keeping no state
 * here. Colliders on objects not tagged exactly "Player" have no effect.
 */
#include "enemies/safe_zones.h"

#include "platform/physics/collider.h"

namespace hf {

namespace {

bool isPlayerBody(const Collider& other) { return other.gameObject().tag() == "Player"; }

} // namespace

void savezone::onTriggerEnter(Collider& other) {
    if (isPlayerBody(other)) Salli->save = true;
}

void savezone::onTriggerExit(Collider& other) {
    if (isPlayerBody(other)) Salli->save = false;
}

void bunker::onTriggerEnter(Collider& other) {
    if (isPlayerBody(other)) sitPlayer->bunker = true;
}

void bunker::onTriggerExit(Collider& other) {
    if (isPlayerBody(other)) sitPlayer->bunker = false;
}

} // namespace hf
