/*
 * Hands the five player behaviours to the caller's class registry; a new player script needs its
 * own line here to be found by name.
 */
#include "player/player_scripts.h"

#include "platform/core/class_registry.h"
#include "player/crimmer_script.h"
#include "player/fps_controller.h"
#include "player/sit_script.h"
#include "player/step_surfaces.h"
#include "player/surface.h"

namespace hf {

void registerPlayerScripts(ClassRegistry& registry) {
    HF_REGISTER(registry, FPScontroller);
    HF_REGISTER(registry, SitScript);
    HF_REGISTER(registry, crimmer_script);
    HF_REGISTER(registry, StepSurfaces);
    HF_REGISTER(registry, Surface);
}

} // namespace hf
