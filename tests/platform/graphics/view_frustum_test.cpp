#include "platform/graphics/view_frustum.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace hf::test {
namespace {

// A camera at the origin looking down -Z (OpenGL's way): 90° vertically, square, 1 to 100.
const glm::mat4 kViewProjection = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);

glm::mat4 at(Vec3 position) { return glm::translate(glm::mat4(1.0f), position); }

bool unitCubeOutside(const ViewFrustum& frustum, const glm::mat4& model) {
    return frustum.outside(model, Vec3(-0.5f), Vec3(0.5f));
}

TEST(ViewFrustum, KeepsWhatIsInsideOrTouchesAndDropsWhatLiesBeyondAnyOnePlane) {
    const ViewFrustum frustum(kViewProjection);
    EXPECT_FALSE(unitCubeOutside(frustum, at({0, 0, -10}))) << "straight ahead";
    // At 10 m ahead the view spans -10..10 each way: a cube centred at 10.4 still pokes in.
    EXPECT_FALSE(unitCubeOutside(frustum, at({10.4f, 0, -10})));
    EXPECT_FALSE(unitCubeOutside(frustum, at({0, -10.4f, -10})));
    EXPECT_FALSE(unitCubeOutside(frustum, at({0, 0, -100.4f})))
        << "its near side is before the far plane";
    EXPECT_FALSE(unitCubeOutside(frustum, at({0, 0, -0.6f})))
        << "its far side is beyond the near plane";

    EXPECT_TRUE(unitCubeOutside(frustum, at({12, 0, -10}))) << "right";
    EXPECT_TRUE(unitCubeOutside(frustum, at({-12, 0, -10}))) << "left";
    EXPECT_TRUE(unitCubeOutside(frustum, at({0, 12, -10}))) << "above";
    EXPECT_TRUE(unitCubeOutside(frustum, at({0, -12, -10}))) << "below";
    EXPECT_TRUE(unitCubeOutside(frustum, at({0, 0, -101}))) << "beyond the far plane";
    EXPECT_TRUE(unitCubeOutside(frustum, at({0, 0, 5}))) << "behind the eye";
}

TEST(ViewFrustum, APlacedBoxCountsWithItsRotationAndScale) {
    const ViewFrustum frustum(kViewProjection);
    // A cube at 12 to the right is outside; stretched ten times along x it reaches back in.
    const glm::mat4 stretched = glm::scale(at({12, 0, -10}), Vec3(10, 1, 1));
    EXPECT_FALSE(unitCubeOutside(frustum, stretched));
    // Turned a quarter about z, the stretch stands upright and no longer reaches in.
    const glm::mat4 turned = glm::rotate(at({12, 0, -10}), glm::radians(90.0f), Vec3(0, 0, 1)) *
                             glm::scale(glm::mat4(1.0f), Vec3(10, 1, 1));
    EXPECT_TRUE(unitCubeOutside(frustum, turned));
    // Bounds away from the object's origin count where they are, not where the origin is.
    EXPECT_FALSE(frustum.outside(at({30, 0, -10}), {-21, -0.5f, -0.5f}, {-19, 0.5f, 0.5f}));
    EXPECT_TRUE(frustum.outside(at({0, 0, -10}), {19, -0.5f, -0.5f}, {21, 0.5f, 0.5f}));
}

TEST(ViewFrustum, ABrokenMatrixKeepsEverything) {
    const ViewFrustum frustum(glm::mat4(0.0f));
    EXPECT_FALSE(unitCubeOutside(frustum, at({1000, 0, 0})));
}

} // namespace
} // namespace hf::test
