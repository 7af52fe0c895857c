// GlyphAtlas: the glyph images of interface texts, packed into square 8-bit coverage pages that
// the renderer uploads as single-channel textures. A glyph is rasterised the first time a text
// needs it, per (face, pixel size, glyph), so a Japanese menu costs only the characters it shows.
// When a page is full a new page is started; glyphs never move once placed, so texture
// coordinates handed out stay valid for the atlas's lifetime.
//
// Renderer contract: pixels(page) is width() * height() bytes, row 0 first (v = 0 is row 0, so the
// rows upload to a texture as they are, with no flip). version() changes whenever any page's
// pixels change or a page is added; pageVersion(page) tells which pages to upload again.
#pragma once

#include "platform/text/font_library.h"

#include <compare>
#include <cstdint>
#include <map>
#include <vector>

namespace hf {

struct GlyphKey {
    int face = 0;
    unsigned glyph = 0;
    int pixelSize = 0;
    friend auto operator<=>(const GlyphKey&, const GlyphKey&) = default;
};

struct AtlasGlyph {
    int page = 0;
    int x = 0; // the image's top-left pixel in its page; width/height 0 for a blank (space)
    int y = 0;
    int width = 0;
    int height = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // texture coordinates, v0 at the top row
    int left = 0;                         // from the pen to the image's left edge
    int top = 0;                          // from the baseline up to the image's top row
    float advance = 0;
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024);

    // The glyph, rasterised and packed on first use.
    const AtlasGlyph& glyph(FontLibrary& fonts, const GlyphKey& key);
    // The glyph if it is already in the atlas.
    const AtlasGlyph* find(const GlyphKey& key) const;
    // Packs a rasterised glyph under `key` (replacing nothing: an existing key is returned as is).
    // An image larger than a page is kept blank, with its advance.
    const AtlasGlyph& add(const GlyphKey& key, const GlyphBitmap& bitmap);

    int width() const { return pageSize_; }
    int height() const { return pageSize_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const std::uint8_t* pixels(int page = 0) const;
    std::uint64_t version() const { return version_; }
    std::uint64_t pageVersion(int page) const;
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    struct Page {
        std::vector<std::uint8_t> pixels;
        std::uint64_t version = 1;
    };

    // Room for a w x h image: the page and top-left corner, starting a page when needed.
    bool place(int w, int h, int& page, int& x, int& y);

    int pageSize_;
    std::vector<Page> pages_;
    std::map<GlyphKey, AtlasGlyph> glyphs_;
    // The shelf being filled on the last page.
    int shelfX_;
    int shelfY_;
    int shelfHeight_ = 0;
    std::uint64_t version_ = 1;
};

} // namespace hf
