/*
 * Composes a transform's matrices for glm's column vectors, where the rightmost factor acts first.
 */
#include "platform/graphics/transform_matrix.h"

#include <glm/gtc/matrix_transform.hpp>

namespace hf {

glm::mat4 localToWorldMatrix(const Transform& transform) {
    // Scale, then rotation, then translation: unrotated, with scale 2 and position (5, 0, 0), the
    // local point (1, 0, 0) lands at (7, 0, 0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), transform.localPosition()) *
                      glm::mat4_cast(transform.localRotation()) *
                      glm::scale(glm::mat4(1.0f), transform.localScale());
    const Transform* parent = transform.parent();
    // Recurses to the root, so each ancestor's matrix applies after its child's.
    return parent ? localToWorldMatrix(*parent) * local : local;
}

glm::mat4 worldToViewMatrix(const Transform& transform) {
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), transform.position()) *
                            glm::mat4_cast(transform.rotation());
    return glm::inverse(world);
}

} // namespace hf
