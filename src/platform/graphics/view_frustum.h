// ViewFrustum: the six planes of what a camera's view-projection matrix can show, for skipping
// what lies wholly outside before it costs a draw. A box is outside when all of it lies behind
// one plane; a box straddling two planes at a corner counts as inside (a draw too many, never a
// surface missing).
#pragma once

#include "platform/core/math.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <array>

namespace hf {

class ViewFrustum {
public:
    // From clip space = viewProjection × world (Gribb and Hartmann's planes, pointing inwards).
    explicit ViewFrustum(const glm::mat4& viewProjection);

    // The box of `localMin`..`localMax` placed by `model` (any rotation and scale).
    bool outside(const glm::mat4& model, Vec3 localMin, Vec3 localMax) const;
    // The world box around the box of `localMin`..`localMax` placed by `model`.
    struct Box {
        Vec3 center, halfExtent;
    };
    static Box placed(const glm::mat4& model, Vec3 localMin, Vec3 localMax);
    // The world box around `center`, `halfExtent` to each side.
    bool outsideBox(Vec3 center, Vec3 halfExtent) const;

private:
    std::array<glm::vec4, 6> planes_; // xyz unit normals, w the offset
};

} // namespace hf
