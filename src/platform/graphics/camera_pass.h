// The camera pass: how one camera's frame runs, the same for the renderer and for tests.
//
//   1. onPreRender() of every enabled script on the camera's object that has started (a scene
//      that was loaded at the end of a frame is drawn once before its scripts start: they get
//      no render callbacks in that frame, here or below);
//   2. the camera's target texture is read now (a script may just have set it) and the view is
//      drawn into it — or into the screen when it has none;
//   3. onPostRender() of those scripts;
//   4. if any enabled script there returns true from handlesRenderImage(), every enabled script
//      there gets onRenderImage(source, destination): source = the texture drawn into (a
//      screen-sized texture when the camera drew for the screen), destination = the camera's
//      target as it is now (null: the screen). Otherwise, when the texture drawn into is not the
//      camera's target any more, the device copies it there.
//
// (A view drawn straight into the screen is never copied into a texture afterwards.)
//
// A headless run has no renderer, yet its cameras' scripts must run as in a window (a resolution
// scaler sets and clears its camera's target around the draw, and copies the image): it passes
// every camera through a NullCameraDrawer, which draws nothing.
#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace hf {

class Camera;
class GraphicsDevice;
class RenderTexture;
class Scene;

// What draws a camera's view: the renderer, or a recording stand-in in tests.
class CameraDrawer {
public:
    virtual ~CameraDrawer() = default;
    // Draws the camera's view (its scene, then the overlays on it) into `target`, null: the screen.
    virtual void drawView(Camera& camera, RenderTexture* target) = 0;
    // A texture of the screen's size for a view drawn for the screen that a script takes.
    virtual RenderTexture& screenImage() = 0;
};

void renderCamera(Camera& camera, GraphicsDevice& device, CameraDrawer& drawer);
// Every camera of `scene` in draw order (what a frame's render does before the interface).
void renderCameras(const Scene& scene, GraphicsDevice& device, CameraDrawer& drawer);

// Draws nothing; its screen image is as large as the screen it is told of.
class NullCameraDrawer final : public CameraDrawer {
public:
    NullCameraDrawer();
    ~NullCameraDrawer() override;
    void setScreenSize(glm::ivec2 size) { screen_ = glm::max(size, glm::ivec2(1)); }
    void drawView(Camera&, RenderTexture*) override {}
    RenderTexture& screenImage() override;

private:
    glm::ivec2 screen_{1, 1};
    std::unique_ptr<RenderTexture> image_;
};

// Enabled cameras on active objects, by depth (lower first; scene order among equals).
std::vector<Camera*> camerasInDrawOrder(const Scene& scene);

} // namespace hf
