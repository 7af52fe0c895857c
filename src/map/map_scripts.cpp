#include "map/map_scripts.h"

#include "platform/core/class_registry.h"

namespace hf {

void registerMapScripts(ClassRegistry&) {}

} // namespace hf
