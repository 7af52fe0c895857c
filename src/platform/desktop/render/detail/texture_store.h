// TextureStore: the renderer's textures for CPU-side pictures — sprites by name (interface
// images and material textures) and the pages of the glyph atlas — uploaded the first time they
// are drawn and again whenever their version changes. Also a 1×1 white texture for plain colour.
// Sprites are sampled smoothly; material textures repeat and use smaller levels far away,
// interface ones stop at their edges.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <vector>

namespace hf {

class GlyphAtlas;
struct SpriteImage;

class TextureStore {
public:
    TextureStore();
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    GLuint white() const { return white_; }
    GLuint sprite(const SpriteImage& image);
    // Every texel of the sprite is fully opaque (so are its smaller levels), as last uploaded.
    bool opaque(const SpriteImage& image);
    // The atlas page as an 8-bit coverage texture.
    GLuint atlasPage(const GlyphAtlas& atlas, int page);

    // Samplers to bind with the textures above (texture unit 0).
    GLuint repeatSampler() const { return repeat_; }
    GLuint clampSampler() const { return clamp_; }
    // For textures on the scene's surfaces: repeating, and read from the smaller level that
    // suits the distance so a far wall does not shimmer (the nearest level only, which software
    // rendering samples at half the cost of blending two).
    GLuint surfaceSampler() const { return surface_; }

private:
    struct Entry {
        GLuint texture = 0;
        std::uint64_t version = 0;
        bool opaque = false;
    };

    GLuint white_ = 0;
    GLuint repeat_ = 0;
    GLuint clamp_ = 0;
    GLuint surface_ = 0;
    std::map<const SpriteImage*, Entry> sprites_;
    std::vector<Entry> pages_;
};

} // namespace hf
