/*
 * Registers the prop and boundary behaviours. A class added to this group needs both its header
 * included here and its own HF_REGISTER line.
 */
#include "platform/core/class_registry.h"
#include "world/agent_steps.h"
#include "world/boxdamage.h"
#include "world/exit_to_zone.h"
#include "world/moshki.h"
#include "world/proval_podval.h"
#include "world/sky_anchor.h"
#include "world/world_scripts.h"

namespace hf {

void registerPropScripts(ClassRegistry& registry) {
    HF_REGISTER(registry, boxdamage);
    HF_REGISTER(registry, moshki);
    HF_REGISTER(registry, exitToZone);
    HF_REGISTER(registry, Proval_podval);
    HF_REGISTER(registry, SkyAnchor);
    HF_REGISTER(registry, AgentSteps);
}

} // namespace hf
