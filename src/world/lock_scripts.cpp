/*
 * Registers the door, padlock, chain and board classes. Their shared bases DoorScript,
 * PadlockScript and BoardScript are left out, as they cannot be created by themselves.
 */
#include "platform/core/class_registry.h"
#include "world/cepo4ka.h"
#include "world/doski.h"
#include "world/open_door.h"
#include "world/world_scripts.h"
#include "world/zamok.h"

namespace hf {

void registerLockScripts(ClassRegistry& registry) {
    HF_REGISTER(registry, openDoor);
    HF_REGISTER(registry, openDoor2);
    HF_REGISTER(registry, zamok);
    HF_REGISTER(registry, zamok2);
    HF_REGISTER(registry, cepo4ka);
    HF_REGISTER(registry, Doski);
    HF_REGISTER(registry, Doski1);
    HF_REGISTER(registry, Doski2);
}

} // namespace hf
