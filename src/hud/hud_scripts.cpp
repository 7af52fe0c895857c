/*
 * Enters the interface's behaviours in the registry it is given, as one of the steps of
 * registerEverything().
 */
#include "hud/hud_scripts.h"

#include "hud/pause_script.h"
#include "hud/press_router.h"
#include "hud/world_action.h"
#include "platform/core/class_registry.h"

namespace hf {

void registerHudScripts(ClassRegistry& registry) {
    HF_REGISTER(registry, pauseScript);
    HF_REGISTER(registry, WorldAction);
    HF_REGISTER(registry, PressRouter);
}

} // namespace hf
