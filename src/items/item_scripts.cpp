/*
 * Makes the item scripts known to the class registry in a single call, the carryable items first
 * and then the notices and the candy pickup.
 */
#include "items/item_scripts.h"

#include "items/hand_zanyato.h"
#include "items/item_members.h"
#include "items/pizza.h"
#include "items/take_script.h"
#include "platform/core/class_registry.h"

namespace hf {

// A new item script needs its own line here, and renaming a class also changes the name that scene
// files must use.
void registerItemScripts(ClassRegistry& registry) {
    HF_REGISTER(registry, podborKey);
    HF_REGISTER(registry, podborStone);
    HF_REGISTER(registry, podborElectro);
    HF_REGISTER(registry, podborCanistra);
    HF_REGISTER(registry, podborAutokey);
    HF_REGISTER(registry, podborBolt);
    HF_REGISTER(registry, podborMont);
    HF_REGISTER(registry, podborKey2);
    HF_REGISTER(registry, podborSecator);
    HF_REGISTER(registry, podborKran);
    HF_REGISTER(registry, podborLopata);
    HF_REGISTER(registry, podborCanistra2);
    HF_REGISTER(registry, HandZanyato);
    HF_REGISTER(registry, takeScript);
    HF_REGISTER(registry, pizza);
}

} // namespace hf
