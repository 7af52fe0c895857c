#include "enemies/enemy_scripts.h"

#include "enemies/ai_clown.h"
#include "enemies/ai_sirenna.h"
#include "enemies/safe_zones.h"
#include "platform/core/class_registry.h"

namespace hf {

void registerEnemyScripts(ClassRegistry& registry) {
    registry.add<ai_clown>("ai_clown");
    registry.add<Ai_Sirenna>("Ai_Sirenna");
    registry.add<savezone>("savezone");
    registry.add<bunker>("bunker");
}

} // namespace hf
