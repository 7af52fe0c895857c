/*
 * Checks where a camera puts world points on screen and which camera a scene takes as its main
 * one. The tests send points through toNdc, which applies the view and projection matrices and the
 * divide by w, so they compare positions in the -1 to 1 range and not matrix entries. They run on
 * the fixture's scene, which starts without objects.
 */
#include "graphics_fixture.h"

#include "platform/graphics/camera.h"

namespace hf::test {
namespace {

Vec3 toNdc(const Camera& camera, Vec3 world, float aspect = 1.0f) {
    const glm::vec4 clip =
        camera.projectionMatrix(aspect) * camera.viewMatrix() * glm::vec4(world, 1.0f);
    // The divide by w turns clip space into normalized device coordinates; a point with w of 0 has
    // no place there.
    return Vec3(clip) / clip.w;
}

TEST_F(GraphicsFixture, ACameraLooksAlongItsForwardWithRightAndUpOnScreen) {
    GameObject& eye = scene->createObject("eye");
    eye.transform().setPosition({1, 2, 3});
    eye.transform().setEulerAngles({0, 90, 0}); // facing +X
    Camera& camera = eye.add<Camera>();

    const Vec3 ahead = toNdc(camera, {11, 2, 3});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    EXPECT_GT(toNdc(camera, {11, 2, 2}).x, 0.0f) << "-Z is on the right when facing +X";
    EXPECT_GT(toNdc(camera, {11, 3, 3}).y, 0.0f);
    // The eye stands at x = 1 and looks along +X, so 1.1 is 0.1 ahead and 301 is 300 ahead: the
    // default clip distances.
    EXPECT_NEAR(toNdc(camera, {1.1f, 2, 3}).z, -1.0f, 1e-4f) << "the near plane";
    EXPECT_NEAR(toNdc(camera, {301, 2, 3}).z, 1.0f, 1e-4f) << "the far plane";
    // 60 degrees of vertical view: the top edge is 30 degrees up.
    EXPECT_NEAR(toNdc(camera, {11, 2 + 10 * std::tan(glm::radians(30.0f)), 3}).y, 1.0f, 1e-4f);
    const Vec3 behind = Vec3(camera.viewMatrix() * glm::vec4(-9, 2, 3, 1));
    // View space keeps +z ahead of the eye, so the point 10 behind it has a negative z.
    EXPECT_LT(behind.z, 0.0f);
}

TEST_F(GraphicsFixture, OrthographicCamerasShowTheirSizeWhateverTheDistance) {
    Camera& camera = scene->createObject("map").add<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 20;
    EXPECT_NEAR(toNdc(camera, {0, 20, 5}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(toNdc(camera, {0, 20, 200}).y, 1.0f, 1e-5f);
    // Half the height is 20, so an aspect of 2 makes half the width 40.
    EXPECT_NEAR(toNdc(camera, {40, 0, 5}, 2.0f).x, 1.0f, 1e-5f);
}

TEST_F(GraphicsFixture, BrokenSettingsStillGiveAFiniteProjection) {
    Camera& camera = scene->createObject("eye").add<Camera>();
    camera.nearClipPlane = 0;
    camera.farClipPlane = -5;
    camera.fieldOfView = 0;
    const glm::mat4 p = camera.projectionMatrix(0.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(p[c][r]));
}

TEST_F(GraphicsFixture, TheMainCameraIsTheTaggedOneThatIsOn) {
    GameObject& menu = scene->createObject("menuCamera");
    Camera& first = menu.add<Camera>();
    GameObject& view = scene->createObject("view");
    view.setTag("MainCamera");
    Camera& tagged = view.add<Camera>();
    EXPECT_EQ(Camera::main(*scene), &tagged);
    view.setActive(false);
    // An inactive object takes its camera out of the choice even with the tag, and an untagged
    // camera that is on takes over.
    EXPECT_EQ(Camera::main(*scene), &first);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(*scene), nullptr);
}

} // namespace
} // namespace hf::test
