// GraphicsDevice: what scripts and the camera pass ask of whatever presents the scene — copying
// one image onto another and saving the screen to a file. The desktop build's renderer is one;
// headless runs get the NullGraphicsDevice, which draws nothing but notes what it was asked, so
// scripts behave the same and tests can see what they asked for.
//
// Graphics is the engine service that says which device is in use: the null one until a renderer
// attaches itself (and again after it detaches). Find it with graphicsDevice(engine).
#pragma once

#include "platform/core/engine.h"
#include "platform/graphics/render_texture.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hf {

class GraphicsDevice : public EngineService {
public:
    // "null", or the renderer's name for the GPU.
    virtual std::string name() const = 0;
    // Copies all of `source` onto all of `destination` (null: the screen), scaled to the
    // destination's size and sampled as source.filterMode says.
    virtual void blit(RenderTexture& source, RenderTexture* destination) = 0;
    // Saves the next frame shown as a PNG file (a relative name is taken from the working folder).
    virtual void requestScreenshot(std::filesystem::path file) = 0;
};

class NullGraphicsDevice final : public GraphicsDevice {
public:
    struct Blit {
        RenderTexture* source;
        RenderTexture* destination;
        FilterMode filter;
    };

    std::string name() const override { return "null"; }
    void blit(RenderTexture& source, RenderTexture* destination) override;
    void requestScreenshot(std::filesystem::path file) override;

    // What it was asked: how many copies and the last one; the screenshots, oldest first.
    long long blitCount() const { return blitCount_; }
    const std::optional<Blit>& lastBlit() const { return lastBlit_; }
    const std::vector<std::filesystem::path>& screenshots() const { return screenshots_; }

private:
    long long blitCount_ = 0;
    std::optional<Blit> lastBlit_;
    std::vector<std::filesystem::path> screenshots_;
};

class Graphics final : public EngineService {
public:
    // The attached device, or the null device when none is.
    GraphicsDevice& device() { return attached_ ? *attached_ : null_; }
    NullGraphicsDevice& nullDevice() { return null_; }
    // A renderer attaches itself when it is made and detaches when it goes.
    void attach(GraphicsDevice& device) { attached_ = &device; }
    void detach(GraphicsDevice& device) {
        if (attached_ == &device) attached_ = nullptr;
    }

private:
    NullGraphicsDevice null_;
    GraphicsDevice* attached_ = nullptr;
};

// Adds the Graphics service (with its null device) unless the engine has it; returns it.
Graphics& installGraphics(Engine& engine);
// The device in use: the attached renderer, else a GraphicsDevice the engine owns as a service,
// else the null device (installing Graphics when it is missing).
GraphicsDevice& graphicsDevice(Engine& engine);

} // namespace hf
