/*
 * Turns a view-projection matrix into six normalised planes and tests boxes against them. The
 * constructor fills the planes once; outside uses placed to reduce a local box to a world-aligned
 * one, then hands it to outsideBox.
 */
#include "platform/graphics/view_frustum.h"

#include <cmath>

namespace hf {

ViewFrustum::ViewFrustum(const glm::mat4& m) {
    // glm indexes by column first, so these gather the matrix's rows.
    const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    // A visible clip point has -w <= x <= w, so r3 + r0 gives w + x >= 0 for the left side; y and
    // z follow the same pattern.
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (glm::vec4& p : planes_) {
        const float length = glm::length(Vec3(p));
        // A degenerate plane (a broken matrix) keeps nothing out.
        p = length > 0.0f && std::isfinite(length) ? p / length : glm::vec4(0, 0, 0, 1);
    }
}

bool ViewFrustum::outside(const glm::mat4& model, Vec3 localMin, Vec3 localMax) const {
    const Box box = placed(model, localMin, localMax);
    return outsideBox(box.center, box.halfExtent);
}

ViewFrustum::Box ViewFrustum::placed(const glm::mat4& model, Vec3 localMin, Vec3 localMax) {
    const Vec3 localCenter = (localMin + localMax) * 0.5f;
    const Vec3 localHalf = (localMax - localMin) * 0.5f;
    const Vec3 center = Vec3(model * glm::vec4(localCenter, 1.0f));
    // The world box around the placed one: each world axis gathers the local half extents
    // along it, whatever the rotation.
    const Vec3 half = glm::abs(Vec3(model[0])) * localHalf.x +
                      glm::abs(Vec3(model[1])) * localHalf.y +
                      glm::abs(Vec3(model[2])) * localHalf.z;
    return {center, half};
}

bool ViewFrustum::outsideBox(Vec3 center, Vec3 halfExtent) const {
    for (const glm::vec4& p : planes_) {
        const Vec3 n(p);
        // The box's half width along the normal. With a reach of 2, a centre 3 behind the plane is
        // outside, while one 1 behind still pokes through.
        const float reach = glm::dot(glm::abs(n), halfExtent);
        if (glm::dot(n, center) + p.w < -reach) return true;
    }
    return false;
}

} // namespace hf
