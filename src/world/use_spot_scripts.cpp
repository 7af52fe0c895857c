#include "platform/core/class_registry.h"
#include "world/bugor.h"
#include "world/comod.h"
#include "world/verevka.h"
#include "world/well.h"
#include "world/world_scripts.h"

namespace hf {

void registerUseSpotScripts(ClassRegistry& registry) {
    registry.add<comod>("comod");
    registry.add<bugor>("bugor");
    registry.add<verevka>("verevka");
    registry.add<Well>("Well");
}

} // namespace hf
