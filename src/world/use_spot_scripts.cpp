/*
 * Registers the drawer and the three use spots; comod alone derives straight from Behaviour, the
 * others from UseSpot.
 */
#include "platform/core/class_registry.h"
#include "world/bugor.h"
#include "world/comod.h"
#include "world/verevka.h"
#include "world/well.h"
#include "world/world_scripts.h"

namespace hf {

void registerUseSpotScripts(ClassRegistry& registry) {
    HF_REGISTER(registry, comod);
    HF_REGISTER(registry, bugor);
    HF_REGISTER(registry, verevka);
    HF_REGISTER(registry, Well);
}

} // namespace hf
