#include "platform/graphics/graphics_components.h"

#include "platform/core/class_registry.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/render_settings.h"
#include "platform/graphics/screen_overlay.h"

namespace hf {

void registerGraphicsComponents(ClassRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<Light>("Light");
    registry.add<RenderSettings>("RenderSettings");
    registry.add<ScreenOverlay>("ScreenOverlay");
}

} // namespace hf
