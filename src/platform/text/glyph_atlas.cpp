/*
 * Packs glyph images left to right on shelves, and shelves top to bottom on square pages, and
 * remembers each placement by key. glyph() rasterises only when find() misses, then add() has
 * place() reserve room, copies the rows in and derives the texture coordinates. Only the last page
 * is filled: room left on earlier shelves or pages is not used again.
 */
#include "platform/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace hf {

namespace {

// Blank pixels around every image, so linear filtering never bleeds a neighbour in.
constexpr int kPadding = 1;

} // namespace

GlyphAtlas::GlyphAtlas(int pageSize)
    : pageSize_(std::max(pageSize, 16)), shelfX_(kPadding), shelfY_(kPadding) {
    pages_.push_back(
        {std::vector<std::uint8_t>(static_cast<std::size_t>(pageSize_) * pageSize_, 0), 1});
}

const AtlasGlyph& GlyphAtlas::glyph(FontLibrary& fonts, const GlyphKey& key) {
    if (const AtlasGlyph* known = find(key)) return *known;
    return add(key, fonts.rasterise(key.face, key.glyph, key.pixelSize));
}

const AtlasGlyph* GlyphAtlas::find(const GlyphKey& key) const {
    auto it = glyphs_.find(key);
    return it == glyphs_.end() ? nullptr : &it->second;
}

const AtlasGlyph& GlyphAtlas::add(const GlyphKey& key, const GlyphBitmap& bitmap) {
    if (const AtlasGlyph* known = find(key)) return *known;
    AtlasGlyph g;
    g.left = bitmap.left;
    g.top = bitmap.top;
    g.advance = bitmap.advance;
    // An empty image, or one whose coverage is shorter than width times height, is still stored
    // with zero size, so the key is not rasterised again.
    const bool hasImage = bitmap.width > 0 && bitmap.height > 0 &&
                          bitmap.coverage.size() >= static_cast<std::size_t>(bitmap.width) *
                                                        static_cast<std::size_t>(bitmap.height);
    if (hasImage && place(bitmap.width, bitmap.height, g.page, g.x, g.y)) {
        g.width = bitmap.width;
        g.height = bitmap.height;
        Page& page = pages_[static_cast<std::size_t>(g.page)];
        for (int row = 0; row < g.height; ++row)
            std::memcpy(page.pixels.data() + static_cast<std::size_t>(g.y + row) * pageSize_ + g.x,
                        bitmap.coverage.data() + static_cast<std::size_t>(row) * g.width,
                        static_cast<std::size_t>(g.width));
        // Both counters move together: the atlas version says that something changed, the page
        // version says where.
        ++page.version;
        ++version_;
        const float size = static_cast<float>(pageSize_);
        g.u0 = static_cast<float>(g.x) / size;
        g.v0 = static_cast<float>(g.y) / size;
        g.u1 = static_cast<float>(g.x + g.width) / size;
        g.v1 = static_cast<float>(g.y + g.height) / size;
    }
    // std::map does not move its nodes, so the returned reference stays valid while more glyphs
    // are added.
    return glyphs_.emplace(key, g).first->second;
}

bool GlyphAtlas::place(int w, int h, int& page, int& x, int& y) {
    // Padding is needed on both sides, so a 1024 page takes images up to 1022 pixels. Testing this
    // before touching the shelf keeps an oversized image from starting a page.
    if (w + 2 * kPadding > pageSize_ || h + 2 * kPadding > pageSize_) return false;
    // With a 16 pixel page and images 6 wide, the first goes to x = 1 and the second to x = 8; a
    // third would need 15 + 6 + 1 = 22, so it opens a new shelf.
    if (shelfX_ + w + kPadding > pageSize_) { // next shelf
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = kPadding;
        shelfHeight_ = 0;
    }
    // This also happens when the shelf has width left but the image is too tall for what remains
    // of the page. On the new page it must fit, by the first check.
    if (shelfY_ + h + kPadding > pageSize_) { // next page
        pages_.push_back(
            {std::vector<std::uint8_t>(static_cast<std::size_t>(pageSize_) * pageSize_, 0), 1});
        ++version_;
        shelfX_ = kPadding;
        shelfY_ = kPadding;
        shelfHeight_ = 0;
    }
    page = pageCount() - 1;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const std::uint8_t* GlyphAtlas::pixels(int page) const {
    if (page < 0 || page >= pageCount()) return nullptr;
    return pages_[static_cast<std::size_t>(page)].pixels.data();
}

std::uint64_t GlyphAtlas::pageVersion(int page) const {
    // Pages start at version 1, so 0 cannot be mistaken for a real page's version.
    if (page < 0 || page >= pageCount()) return 0;
    return pages_[static_cast<std::size_t>(page)].version;
}

} // namespace hf
