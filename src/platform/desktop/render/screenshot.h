// Reading a framebuffer back and writing it as a PNG file (rows flipped: OpenGL reads bottom-up).
// The picture is opaque, as the screen shows it, whatever alpha the framebuffer holds.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hf {

// RGBA8, rows top-down.
std::vector<std::uint8_t> readFramebuffer(GLuint framebuffer, int width, int height);
bool writePng(const std::filesystem::path& file,
              int width,
              int height,
              const std::vector<std::uint8_t>& rgbaTopDown,
              std::string& error);

} // namespace hf
