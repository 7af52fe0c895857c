/*
 * Climbs from the overlay's own transform through its parents and stops at the first Camera, so
 * the nearest one wins.
 */
#include "platform/graphics/screen_overlay.h"

#include "platform/core/game_object.h"
#include "platform/graphics/camera.h"

namespace hf {

Camera* ScreenOverlay::camera() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Camera* camera = t->gameObject().get<Camera>()) return camera;
    return nullptr;
}

} // namespace hf
