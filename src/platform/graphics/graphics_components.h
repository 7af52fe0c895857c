// What the graphics folder adds to an engine: the Camera, MeshRenderer, Light, RenderSettings and
// ScreenOverlay classes for scene files. The Graphics service comes from installGraphics
// (graphics_device.h).
#pragma once

namespace hf {

class ClassRegistry;

void registerGraphicsComponents(ClassRegistry& registry);

} // namespace hf
