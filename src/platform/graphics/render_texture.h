// RenderTexture: an off-screen image a camera can draw into instead of the screen, and the source
// or destination of a full-image copy. It is owned by whoever makes it (a script keeps it in a
// std::unique_ptr); a camera only points at it. Colour is 8 bits per channel with alpha; the depth
// buffer has `depthBits` (0, 16 or 24). The graphics device builds the GPU side the first time
// the texture is used (or at create()) and frees it at release() or when the texture goes.
#pragma once

#include "platform/graphics/gpu_slot.h"

namespace hf {

enum class FilterMode {
    Point,    // nearest texel: each texel a hard-edged block when scaled up
    Bilinear, // smooth
};

class RenderTexture {
public:
    // Sizes below 1 become 1; depth bits other than 0, 16 and 24 become 24.
    RenderTexture(int width, int height, int depthBits = 24);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    ~RenderTexture() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }

    FilterMode filterMode = FilterMode::Bilinear;
    // Samples per pixel; the renderer draws with 1 (none) whatever this says.
    int antiAliasing = 1;

    // Marks the texture as wanted on the GPU; the device makes it before its next use.
    bool create();
    // Frees the GPU side; a later use creates it again.
    void release();
    bool isCreated() const { return created_; }

    // The device's side (see GpuSlot). Drawing into or copying from a texture creates it.
    GpuSlot& gpu() { return gpu_; }
    void markCreated() { created_ = true; }

private:
    int width_;
    int height_;
    int depthBits_;
    bool created_ = false;
    GpuSlot gpu_;
};

} // namespace hf
