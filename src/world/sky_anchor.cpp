/*
 * Copies the main camera's position onto the object, which stays where it was when there is no
 * main camera.
 */
#include "world/sky_anchor.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/graphics/camera.h"

namespace hf {

void SkyAnchor::follow() {
    if (const Camera* camera = Camera::main(scene()))
        transform().setPosition(camera->transform().position());
}

} // namespace hf
