/*
 * Notes requests made to the null device and picks the device that callers get. graphicsDevice
 * goes through installGraphics, which adds the Graphics service on the first call and returns the
 * existing one afterwards.
 */
#include "platform/graphics/graphics_device.h"

namespace hf {

void NullGraphicsDevice::blit(RenderTexture& source, RenderTexture* destination) {
    ++blitCount_;
    lastBlit_ = Blit{&source, destination, source.filterMode};
}

void NullGraphicsDevice::requestScreenshot(std::filesystem::path file) {
    screenshots_.push_back(std::move(file));
}

Graphics& installGraphics(Engine& engine) {
    if (Graphics* graphics = engine.service<Graphics>()) return *graphics;
    return engine.addService(std::make_unique<Graphics>());
}

GraphicsDevice& graphicsDevice(Engine& engine) {
    Graphics& graphics = installGraphics(engine);
    // device() falls back to the null device, so differing addresses mean that a renderer is
    // attached, and it wins over a device owned by the engine.
    if (&graphics.device() != &graphics.nullDevice()) return graphics.device();
    if (GraphicsDevice* owned = engine.service<GraphicsDevice>()) return *owned;
    return graphics.device();
}

} // namespace hf
