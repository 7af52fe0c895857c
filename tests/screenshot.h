// A saved screenshot read back for its pixels, and the measures the tests judge a picture by.
#pragma once

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace hf::test {

struct Screenshot {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    static Screenshot load(const std::filesystem::path& file) {
        Screenshot s;
        int channels = 0;
        std::uint8_t* data = stbi_load(file.string().c_str(), &s.width, &s.height, &channels, 4);
        if (data) {
            s.rgba.assign(data, data + std::size_t(s.width) * s.height * 4);
            stbi_image_free(data);
        }
        return s;
    }
    std::uint32_t at(int x, int y) const {
        const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
        return p[0] | p[1] << 8 | p[2] << 16;
    }
    // The pixel's grey level as the eye weighs its colours, 0 to 255.
    int grey(int x, int y) const {
        const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
        return (p[0] * 54 + p[1] * 183 + p[2] * 19) >> 8;
    }
};

// The grey level that half the picture is at or below.
inline int medianGrey(const Screenshot& s) {
    std::vector<long> counts(256, 0);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) ++counts[std::size_t(s.grey(x, y))];
    const long half = long(s.width) * s.height / 2;
    long seen = 0;
    for (int level = 0; level < 256; ++level)
        if ((seen += counts[std::size_t(level)]) > half) return level;
    return 255;
}

// A pixel rectangle, clipped to the picture by the measures.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // x1, y1 exclusive
    int area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

// The share of the picture within `levels` grey levels of black.
inline double nearBlackShare(const Screenshot& s, int levels = 16) {
    if (s.width == 0) return 1.0;
    long dark = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.grey(x, y) <= levels) ++dark;
    return double(dark) / (double(s.width) * s.height);
}

// The mean grey level over the rectangle, leaving out `hole` (an empty hole leaves out nothing).
inline double meanGrey(const Screenshot& s, PixelRect r, PixelRect hole = {}) {
    r = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, s.width), std::min(r.y1, s.height)};
    long sum = 0, n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            if (x >= hole.x0 && x < hole.x1 && y >= hole.y0 && y < hole.y1) continue;
            sum += s.grey(x, y);
            ++n;
        }
    return n ? double(sum) / double(n) : 0.0;
}

// How far the thing in `r` stands out from a frame of its own size about it: the difference of
// their mean grey levels, 0 to 255.
inline double contrastWithSurroundings(const Screenshot& s, PixelRect r) {
    const int dx = std::max(4, (r.x1 - r.x0) / 2), dy = std::max(4, (r.y1 - r.y0) / 2);
    const PixelRect around{r.x0 - dx, r.y0 - dy, r.x1 + dx, r.y1 + dy};
    return std::abs(meanGrey(s, r) - meanGrey(s, around, r));
}

// How far the brightest few of the rectangle lie above its darker part, in grey levels: text
// and marks stand out from their ground by it.
inline int spreadWithin(const Screenshot& s, PixelRect r) {
    r = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, s.width), std::min(r.y1, s.height)};
    std::vector<int> greys;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) greys.push_back(s.grey(x, y));
    if (greys.empty()) return 0;
    std::sort(greys.begin(), greys.end());
    return greys[greys.size() * 97 / 100] - greys[greys.size() / 10];
}

} // namespace hf::test
