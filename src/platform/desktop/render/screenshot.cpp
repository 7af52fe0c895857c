/*
 * Copies a framebuffer's pixels into memory, top row first and opaque, and turns such pixels into
 * a PNG file. The two steps meet in a plain byte vector of width x height x 4, so the picture can
 * be encoded without touching OpenGL.
 */
#include "platform/desktop/render/screenshot.h"

#include "platform/files/write_file.h"

#include <stb_image_write.h>

#include <cstring>

namespace hf {

std::vector<std::uint8_t> readFramebuffer(GLuint framebuffer, int width, int height) {
    const std::size_t row = std::size_t(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * std::size_t(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Leaves the window as the read framebuffer, whatever was bound before.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // With height 3, row 0 of the result takes row 2 of what OpenGL gave.
    for (int y = 0; y < height; ++y)
        std::memcpy(topDown.data() + std::size_t(y) * row,
                    bottomUp.data() + std::size_t(height - 1 - y) * row, row);
    // Byte 3 of each pixel is its alpha.
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return topDown;
}

bool writePng(const std::filesystem::path& file,
              int width,
              int height,
              const std::vector<std::uint8_t>& rgbaTopDown,
              std::string& error) {
    // Signs are checked first, since a negative side would turn huge as size_t.
    if (width <= 0 || height <= 0 ||
        rgbaTopDown.size() < std::size_t(width) * std::size_t(height) * 4) {
        error = "there is no picture to save";
        return false;
    }
    // Encoded in memory and written by our own checked writer: stb's own would block on a FIFO
    // and could not tell a full disk from success.
    std::string png;
    // stb may hand over the file in several pieces, so they are appended.
    auto append = [](void* into, void* data, int size) {
        static_cast<std::string*>(into)->append(static_cast<const char*>(data),
                                                static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgbaTopDown.data(), width * 4)) {
        error = "cannot encode the picture";
        return false;
    }
    // An empty message means success.
    error = files::writeFileAtomically(file, png);
    return error.empty();
}

} // namespace hf
