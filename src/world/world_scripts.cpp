/*
 * Gathers the three group registrations behind a single call.
 */
#include "world/world_scripts.h"

namespace hf {

void registerWorldScripts(ClassRegistry& registry) {
    registerLockScripts(registry);
    registerUseSpotScripts(registry);
    registerPropScripts(registry);
}

} // namespace hf
