/*
 * Limits size and depth at construction and tracks the created flag; create only sets that flag,
 * while release also resets the GPU slot.
 */
#include "platform/graphics/render_texture.h"

#include <algorithm>

namespace hf {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      depthBits_(depthBits == 0 || depthBits == 16 ? depthBits : 24) {}

bool RenderTexture::create() {
    created_ = true;
    return true;
}

void RenderTexture::release() {
    gpu_.reset();
    created_ = false;
}

} // namespace hf
