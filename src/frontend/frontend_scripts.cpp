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
    registry.add<startScreen>("startScreen");
    registry.add<menu>("menu");
    registry.add<catscenes>("catscenes");
    registry.add<ResolutionScaler>("ResolutionScaler");
    registry.add<sleshka>("sleshka");
    registry.add<sleshka2>("sleshka2");
    registry.add<CameraRotate>("CameraRotate");
    registry.add<timer>("timer");
}

} // namespace hf
