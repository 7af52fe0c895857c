#include "player/player_scripts.h"

#include "platform/core/class_registry.h"
#include "player/fps_controller.h"
#include "player/sit_script.h"

namespace hf {

void registerPlayerScripts(ClassRegistry& registry) {
    registry.add<FPScontroller>("FPScontroller");
    registry.add<SitScript>("SitScript");
}

} // namespace hf
