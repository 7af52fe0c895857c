/*
 * Turns a camera's settings into view and projection matrices and picks a scene's main camera.
 * checkFields reports a far plane that is not beyond the near one, while projectionMatrix does not
 * rely on that check and corrects its inputs itself.
 */
#include "platform/graphics/camera.h"

#include "platform/core/field_checks.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/graphics/transform_matrix.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace hf {

glm::mat4 Camera::viewMatrix() const { return worldToViewMatrix(transform()); }

glm::mat4 Camera::projectionMatrix(float aspect) const {
    // Written as a negation so that NaN, which fails every comparison, also becomes 1.
    if (!(aspect > 0.0f) || !std::isfinite(aspect)) aspect = 1.0f;
    const float nearPlane = std::isfinite(nearClipPlane) ? std::max(nearClipPlane, 0.001f) : 0.1f;
    float farPlane = std::isfinite(farClipPlane) ? farClipPlane : 300.0f;
    // Keeps the depth range from being empty: near 0.1 with far 0.05 gives a far plane of 0.1011.
    farPlane = std::max(farPlane, nearPlane * 1.001f + 0.001f);
    if (orthographic) {
        const float half =
            std::isfinite(orthographicSize) && orthographicSize > 0.0f ? orthographicSize : 5.0f;
        return glm::orthoLH_NO(-half * aspect, half * aspect, -half, half, nearPlane, farPlane);
    }
    const float fov = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1.0f, 179.0f) : 60.0f;
    return glm::perspectiveLH_NO(glm::radians(fov), aspect, nearPlane, farPlane);
}

void Camera::checkFields(std::vector<FieldProblem>& out) const {
    if (farClipPlane <= nearClipPlane)
        out.push_back({"farClipPlane", "the far plane must lie beyond the near plane (" +
                                           fieldNumberText(nearClipPlane) + "), got " +
                                           fieldNumberText(farClipPlane)});
}

Camera* Camera::main(const Scene& scene) {
    Camera* first = nullptr;
    for (Camera* camera : scene.findAll<Camera>()) {
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->gameObject().tag() == "MainCamera") return camera;
        // Only remembered, since a tagged camera later in the scene still wins.
        if (!first) first = camera;
    }
    return first;
}

} // namespace hf
