// The 4×4 matrices of a transform, for drawing: object to world (position, rotation and scale of
// every level of the hierarchy) and world to view (a camera's position and rotation only).
#pragma once

#include "platform/core/transform.h"

#include <glm/mat4x4.hpp>

namespace hf {

glm::mat4 localToWorldMatrix(const Transform& transform);
// The inverse of the transform's world position and rotation (scale left out).
glm::mat4 worldToViewMatrix(const Transform& transform);

} // namespace hf
