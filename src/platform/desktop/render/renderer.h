// Renderer: the desktop presentation of a running game through OpenGL 3.3 core. Each frame it
// draws the engine's active scene: every enabled camera on an active object in order of depth
// (each through the camera pass of camera_pass.h: the camera's scripts' pre- and post-render
// callbacks, its target texture, the scripts that take its image), the screen overlays that
// belong to no camera, then the interface canvases and the debug overlay lines. The frame is
// drawn straight into the window's framebuffer, without a copy of the whole screen on the way,
// so a screenshot reads that framebuffer back: take it after render() and before the window's
// swap, as the frame loop and a script's request do.
//
// While it lives it is the engine's graphics device (graphics_device.h): scripts' copies between
// render textures and their screenshot requests come here. It needs its OpenGL context current
// whenever it is called and when it is destroyed, and must go before its engine does. Sprites
// come from the engine's SpriteLibrary (made from `assets`/ui when the engine has none), fonts
// from the system through the font library. Messages go to the engine's log as "RENDER: ...".
#pragma once

#include "platform/graphics/graphics_device.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace hf {

class Engine;

class Renderer final : public GraphicsDevice {
public:
    // Needs a current OpenGL 3.3 core context. Installs itself as the engine's GraphicsDevice.
    Renderer(Engine& engine, const std::filesystem::path& assets);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the engine's active scene into the default framebuffer of that size: every
    // enabled camera on an active object by depth, then the interface canvases.
    void render(glm::ivec2 drawableSize);
    // The last frame as shown, as a PNG; false with a reason.
    bool saveScreenshot(const std::filesystem::path& file, std::string& error);
    std::string rendererName() const; // GL_RENDERER
    // Lines of the debug overlay (frames per second, phase times), drawn last; empty hides it.
    void setOverlayLines(std::vector<std::string> lines);

    // Draw calls of the last frame's scene surfaces (for the benchmark and the overlay), and the
    // mesh renderers they drew (those in some camera's view; one per camera that saw it).
    int lastDrawCalls() const;
    int lastSurfacesDrawn() const;

    // GraphicsDevice
    std::string name() const override { return rendererName(); }
    void blit(RenderTexture& source, RenderTexture* destination) override;
    void requestScreenshot(std::filesystem::path file) override;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace hf
