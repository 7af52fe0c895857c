// SpriteImage: one interface picture in memory, ready for the renderer to upload: RGBA8 with
// straight (not premultiplied) alpha, rows top-down. `border` lists the edges, in pixels, that
// keep their size when the sprite is drawn larger than it is (left, top, right, bottom; all 0 means
// the whole picture stretches). `version` grows when the picture is replaced, so the renderer
// knows to upload it again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace hf {

struct SpriteImage {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes
    std::array<int, 4> border{};
    std::uint64_t version = 1;

    // The pixel's red, green, blue and alpha bytes; x and y must be inside the image.
    const std::uint8_t* at(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) *
                                   4;
    }
};

} // namespace hf
