/*
 * Searches the scene's objects in their stored order afresh on each call, so enabling or disabling
 * a component shows at the next call.
 */
#include "platform/graphics/render_settings.h"

#include "platform/core/scene.h"

namespace hf {

const RenderSettings* RenderSettings::of(const Scene& scene) {
    for (const auto& object : scene.objects())
        for (RenderSettings* settings : object->getAll<RenderSettings>())
            if (settings->isActiveAndEnabled()) return settings;
    return nullptr;
}

} // namespace hf
