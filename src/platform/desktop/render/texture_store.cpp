/*
 * Owns the OpenGL textures made from sprites and glyph pages, together with a white fallback
 * texture and three samplers. A lookup creates its texture on first use and uploads pixels again
 * only when the source's version differs from the one last uploaded. Sprites are cached by the
 * address of their image, pages by their number. Constructor, lookups and destructor all issue GL
 * calls, so each needs a current context.
 */
#include "platform/desktop/render/detail/texture_store.h"

#include "platform/text/glyph_atlas.h"
#include "platform/text/sprite_image.h"

namespace hf {

namespace {

GLuint makeSampler(GLint wrap, GLint minFilter = GL_LINEAR) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minFilter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    return sampler;
}

void upload(GLuint texture,
            GLint format,
            GLenum layout,
            int width,
            int height,
            const std::uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed, while GL by default expects each to start on a multiple of 4 bytes:
    // a one-byte-per-pixel page 5 wide would be read as 8 bytes a row. The default is put back at
    // the end.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, layout, GL_UNSIGNED_BYTE, pixels);
    // No mipmaps: the default minifying filter would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// Sprites carry their smaller levels for the surfaces that sample them from afar (a texture
// repeated over a distant wall); the interface's samplers read only the full-size level.
void uploadSprite(GLuint texture, const SpriteImage& image) {
    upload(texture, GL_RGBA8, GL_RGBA, image.width, image.height, image.pixels.data());
    // Works on the texture that upload() left bound, so it must come second.
    glGenerateMipmap(GL_TEXTURE_2D);
}

} // namespace

TextureStore::TextureStore() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    upload(white_, GL_RGBA8, GL_RGBA, 1, 1, white);
    repeat_ = makeSampler(GL_REPEAT);
    clamp_ = makeSampler(GL_CLAMP_TO_EDGE);
    surface_ = makeSampler(GL_REPEAT, GL_LINEAR_MIPMAP_NEAREST);
}

TextureStore::~TextureStore() {
    glDeleteTextures(1, &white_);
    for (auto& [image, entry] : sprites_) glDeleteTextures(1, &entry.texture);
    for (auto& entry : pages_) glDeleteTextures(1, &entry.texture);
    glDeleteSamplers(1, &repeat_);
    glDeleteSamplers(1, &clamp_);
    glDeleteSamplers(1, &surface_);
}

GLuint TextureStore::sprite(const SpriteImage& image) {
    // Four bytes per pixel: a 2 by 3 image needs 24. Widening before the multiplication keeps
    // large sizes from overflowing int.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < std::size_t(image.width) * std::size_t(image.height) * 4)
        return white_;
    Entry& entry = sprites_[&image];
    if (!entry.texture) glGenTextures(1, &entry.texture);
    if (entry.version != image.version) {
        uploadSprite(entry.texture, image);
        entry.version = image.version;
        // Opaque until some fourth byte, an alpha, is not 255; worked out only on upload, so the
        // flag belongs to the stored version.
        entry.opaque = true;
        for (std::size_t i = 3; i < image.pixels.size(); i += 4)
            if (image.pixels[i] != 255) {
                entry.opaque = false;
                break;
            }
    }
    return entry.texture;
}

bool TextureStore::opaque(const SpriteImage& image) {
    // Calling sprite() first brings the flag up to date. The white fallback is answered before the
    // lookup, because indexing would add an entry for an unusable image.
    const GLuint texture = sprite(image);
    if (texture == white_) return true;
    return sprites_[&image].opaque;
}

GLuint TextureStore::atlasPage(const GlyphAtlas& atlas, int page) {
    if (page < 0 || page >= atlas.pageCount()) return white_;
    if (pages_.size() <= std::size_t(page)) pages_.resize(std::size_t(page) + 1);
    // Taken after the resize, which may move the entries and leave an earlier reference dangling.
    Entry& entry = pages_[std::size_t(page)];
    if (!entry.texture) glGenTextures(1, &entry.texture);
    if (entry.version != atlas.pageVersion(page)) {
        upload(entry.texture, GL_R8, GL_RED, atlas.width(), atlas.height(), atlas.pixels(page));
        entry.version = atlas.pageVersion(page);
    }
    return entry.texture;
}

} // namespace hf
