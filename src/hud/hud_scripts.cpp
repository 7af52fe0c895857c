#include "hud/hud_scripts.h"

#include "hud/pause_script.h"
#include "platform/core/class_registry.h"

namespace hf {

void registerHudScripts(ClassRegistry& registry) { HF_REGISTER(registry, pauseScript); }

} // namespace hf
