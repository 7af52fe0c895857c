/*
 * Enters the front end's behaviours in the class registry that the caller passes;
 * registerEverything() calls it along with the other script folders. sleshka and sleshka2 share a
 * header but are separate classes, so each has its own entry.
 */
#include "frontend/frontend_scripts.h"

#include "frontend/camera_rotate.h"
#include "frontend/catscenes.h"
#include "frontend/menu.h"
#include "frontend/resolution_scaler.h"
#include "frontend/sleshka.h"
#include "frontend/start_screen.h"
#include "frontend/timer.h"
#include "platform/core/class_registry.h"

namespace hf {

void registerFrontendScripts(ClassRegistry& registry) {
    HF_REGISTER(registry, startScreen);
    HF_REGISTER(registry, menu);
    HF_REGISTER(registry, catscenes);
    HF_REGISTER(registry, ResolutionScaler);
    HF_REGISTER(registry, sleshka);
    HF_REGISTER(registry, sleshka2);
    HF_REGISTER(registry, CameraRotate);
    HF_REGISTER(registry, timer);
}

} // namespace hf
