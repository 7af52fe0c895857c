/*
 * Registers the component classes of this folder with the registry it is given; it neither creates
 * components nor adds the Graphics service, which installGraphics does.
 */
#include "platform/graphics/graphics_components.h"

#include "platform/core/class_registry.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/render_settings.h"
#include "platform/graphics/screen_overlay.h"

namespace hf {

void registerGraphicsComponents(ClassRegistry& registry) {
    HF_REGISTER(registry, Camera);
    HF_REGISTER(registry, MeshRenderer);
    HF_REGISTER(registry, Light);
    HF_REGISTER(registry, RenderSettings);
    HF_REGISTER(registry, ScreenOverlay);
}

} // namespace hf
