#include "platform/core/class_registry.h"
#include "world/world_scripts.h"

namespace hf {

void registerUseSpotScripts(ClassRegistry&) {}

} // namespace hf
