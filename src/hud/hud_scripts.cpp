#include "hud/hud_scripts.h"

#include "platform/core/class_registry.h"

namespace hf {

void registerHudScripts(ClassRegistry&) {}

} // namespace hf
