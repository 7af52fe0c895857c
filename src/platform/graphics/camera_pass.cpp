/*
 * Runs one camera's frame as a fixed sequence of script callbacks around a draw. renderCameras
 * takes the sorted list from camerasInDrawOrder and passes each camera to renderCamera. Scripts
 * can steer the outcome by changing the camera's target texture in their callbacks, so the target
 * is read once before the draw and again after it. NullCameraDrawer supplies the screen-sized
 * image for runs that draw nothing.
 */
#include "platform/graphics/camera_pass.h"

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/render_texture.h"

#include <algorithm>

namespace hf {

namespace {

// Index loop: a callback may add components to the object while we walk it. A script that has
// not started yet (a scene loaded at the end of the last frame) gets nothing until it has.
template <class Fn>
void forEachScript(GameObject& object, Fn&& fn) {
    const auto& components = object.components();
    // The enabled and started checks run just before each call, so a script that an earlier
    // callback switched off is skipped.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* script = dynamic_cast<Behaviour*>(components[i].get());
            script && script->enabled() && script->started())
            fn(*script);
}

} // namespace

void renderCamera(Camera& camera, GraphicsDevice& device, CameraDrawer& drawer) {
    GameObject& object = camera.gameObject();
    forEachScript(object, [](Behaviour& s) { s.onPreRender(); });

    RenderTexture* target = camera.targetTexture();
    bool handled = false;
    // The || stops asking once one script has said yes, so handlesRenderImage() may not be called
    // on the later scripts.
    forEachScript(object, [&](Behaviour& s) { handled = handled || s.handlesRenderImage(); });
    // screenImage() is asked for only when there is no target and a script wants the image; null
    // then means drawing straight to the screen.
    RenderTexture* drawn = target ? target : handled ? &drawer.screenImage() : nullptr;
    drawer.drawView(camera, drawn);

    forEachScript(object, [](Behaviour& s) { s.onPostRender(); });

    // Read again because onPostRender may have changed it: with a target T set before the draw and
    // cleared after it, drawn is T and destination is null, so T is blitted to the screen.
    RenderTexture* destination = camera.targetTexture();
    // When handled is true, drawn is never null: it is either the target or the screen image.
    if (handled)
        forEachScript(object, [&](Behaviour& s) { s.onRenderImage(*drawn, destination); });
    else if (drawn && drawn != destination)
        device.blit(*drawn, destination);
}

void renderCameras(const Scene& scene, GraphicsDevice& device, CameraDrawer& drawer) {
    // The list is built before the first camera runs, so enabling a camera or changing a depth in
    // a callback takes effect in the next call.
    for (Camera* camera : camerasInDrawOrder(scene)) renderCamera(*camera, device, drawer);
}

NullCameraDrawer::NullCameraDrawer() = default;
NullCameraDrawer::~NullCameraDrawer() = default;

RenderTexture& NullCameraDrawer::screenImage() {
    // A change of screen size replaces the texture, which ends the life of the one returned
    // before; at the same size it is reused.
    if (!image_ || image_->width() != screen_.x || image_->height() != screen_.y)
        image_ = std::make_unique<RenderTexture>(screen_.x, screen_.y);
    return *image_;
}

std::vector<Camera*> camerasInDrawOrder(const Scene& scene) {
    std::vector<Camera*> cameras;
    for (Camera* camera : scene.findAll<Camera>())
        if (camera->isActiveAndEnabled()) cameras.push_back(camera);
    // A stable sort is needed to keep scene order among cameras of equal depth.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

} // namespace hf
