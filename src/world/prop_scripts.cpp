#include "platform/core/class_registry.h"
#include "world/boxdamage.h"
#include "world/crimmer_script.h"
#include "world/exit_to_zone.h"
#include "world/moshki.h"
#include "world/proval_podval.h"
#include "world/world_scripts.h"

namespace hf {

void registerPropScripts(ClassRegistry& registry) {
    registry.add<boxdamage>("boxdamage");
    registry.add<crimmer_script>("crimmer_script");
    registry.add<moshki>("moshki");
    registry.add<exitToZone>("exitToZone");
    registry.add<Proval_podval>("Proval_podval");
}

} // namespace hf
