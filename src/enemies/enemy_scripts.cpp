/*
 * Adds ai_clown, Ai_Sirenna, savezone and bunker to the caller's registry and keeps no state of
 * its own between calls.
 */
#include "enemies/enemy_scripts.h"

#include "enemies/ai_clown.h"
#include "enemies/ai_sirenna.h"
#include "enemies/safe_zones.h"
#include "platform/core/class_registry.h"

namespace hf {

void registerEnemyScripts(ClassRegistry& registry) {
    HF_REGISTER(registry, ai_clown);
    HF_REGISTER(registry, Ai_Sirenna);
    HF_REGISTER(registry, savezone);
    HF_REGISTER(registry, bunker);
}

} // namespace hf
