/*
 * Advances an orbit every frame by a step scaled with deltaTime: 0.02 s gives 0.6 degrees.
 */
#include "frontend/camera_rotate.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace hf {

void CameraRotate::update() {
    transform().rotateAround(Vec3(0.0f), kWorldUp, 30.0f * time().deltaTime);
}

} // namespace hf
