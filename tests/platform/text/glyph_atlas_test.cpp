/*
 * Tests the glyph atlas first with synthetic bitmaps, where each pixel is known, and then with
 * real fonts through layoutText. The main promise is that a placed glyph stays put: its entry
 * keeps its address, its pixels and its page while further glyphs open new pages. The version
 * counters must rise when pixels are written and stay unchanged when they are not.
 */
#include "device_required.h"
#include "platform/text/font_library.h"
#include "platform/text/glyph_atlas.h"
#include "platform/text/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hf {
namespace {

// Makes a solid block whose advance equals its width. Widening to size_t before multiplying keeps
// the product out of int arithmetic.
GlyphBitmap filled(int width, int height, std::uint8_t value) {
    GlyphBitmap b;
    b.width = width;
    b.height = height;
    b.advance = static_cast<float>(width);
    b.coverage.assign(static_cast<std::size_t>(width) * height, value);
    return b;
}

// True when the glyph's place in its page holds exactly `value` and its UVs point there.
bool holds(const GlyphAtlas& atlas, const AtlasGlyph& g, std::uint8_t value) {
    // Pages hold one byte per pixel in rows of atlas.width(), so pixel (x, y) of the glyph is at
    // (g.y + y) * width + g.x + x.
    const std::uint8_t* page = atlas.pixels(g.page);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (page[(g.y + y) * atlas.width() + g.x + x] != value) return false;
    // Exact comparison works because the page side used here is 64, a power of two: dividing by it
    // and multiplying back loses nothing. The width serves for both axes, as the page is square.
    const float size = static_cast<float>(atlas.width());
    return g.u0 * size == static_cast<float>(g.x) && g.v0 * size == static_cast<float>(g.y) &&
           g.u1 * size == static_cast<float>(g.x + g.width) &&
           g.v1 * size == static_cast<float>(g.y + g.height);
}

// A 64-pixel side fits at most 4 glyphs across (5 × 13 = 65) and 3 down (4 × 17 = 68), so a page
// takes at most 12 and the 40 glyphs must spill over.
TEST(GlyphAtlas, AFullPageStartsAnotherAndPlacedGlyphsNeverMove) {
    GlyphAtlas atlas(64);
    std::vector<const AtlasGlyph*> glyphs;
    std::uint64_t page0Version = 0;
    for (unsigned i = 0; i < 40; ++i) {
        const std::uint64_t before = atlas.version();
        // Keeps the address of each returned entry, to be compared with find() after all later
        // additions. The fill is i + 1 so that no glyph has the value 0 of blank space.
        glyphs.push_back(&atlas.add({0, i, 20}, filled(13, 17, static_cast<std::uint8_t>(i + 1))));
        EXPECT_GT(atlas.version(), before);
        // Stops updating once a second page exists, which leaves the version that page 0 had when
        // it was full.
        if (atlas.pageCount() == 1) page0Version = atlas.pageVersion(0);
    }
    EXPECT_GE(atlas.pageCount(), 3);
    EXPECT_EQ(atlas.pageVersion(0), page0Version) << "a full page was written again";
    for (unsigned i = 0; i < glyphs.size(); ++i) {
        EXPECT_TRUE(holds(atlas, *glyphs[i], static_cast<std::uint8_t>(i + 1))) << "glyph " << i;
        EXPECT_EQ(atlas.find({0, i, 20}), glyphs[i]);
    }
    // Images never overlap: the padding between them stays blank on every page.
    std::size_t lit = 0;
    for (int p = 0; p < atlas.pageCount(); ++p)
        for (int k = 0; k < atlas.width() * atlas.height(); ++k) lit += atlas.pixels(p)[k] != 0;
    // 40 × 13 × 17 = 8840 lit pixels. Overlapping images would share pixels and lower the sum;
    // stray writes into the padding would raise it.
    EXPECT_EQ(lit, glyphs.size() * 13 * 17);
}

// The bitmap is 40 wide and the page 32, so no page could ever hold it. The entry has no image,
// but text after it still moves on by 40, and no extra page is opened.
TEST(GlyphAtlas, AGlyphLargerThanAPageIsBlankButKeepsItsAdvance) {
    GlyphAtlas atlas(32);
    const AtlasGlyph& g = atlas.add({0, 1, 200}, filled(40, 10, 255));
    EXPECT_EQ(g.width, 0);
    EXPECT_EQ(g.advance, 40.0f);
    EXPECT_EQ(atlas.pageCount(), 1);
}

TEST(GlyphAtlas, GlyphsAreRasterisedOnFirstUseOnly) {
    FontLibrary fonts;
    if (fonts.faceCount() < 2) HF_DEVICE_MISSING("the CJK face is not installed (fonts-noto-cjk)");
    GlyphAtlas atlas;
    EXPECT_EQ(atlas.glyphCount(), 0u);

    layoutText(fonts, atlas, "設定", 32, {0, 0, 400, 100}, "center");
    EXPECT_EQ(atlas.glyphCount(), 2u);
    // The key is face index, glyph index within that face, and pixel size; face 1 is the CJK one.
    for (char32_t c : {U'設', U'定'})
        EXPECT_NE(atlas.find({1, fonts.glyphIndex(1, c), 32}), nullptr);

    // The version is taken before the second layout because an entry without an image must not
    // change it; a rise would mean that pixels were written again.
    const std::uint64_t version = atlas.version();
    layoutText(fonts, atlas, "設定 設定", 32, {0, 0, 400, 100}, "center");
    EXPECT_EQ(atlas.glyphCount(), 3u); // only the space is new, and it has no image
    EXPECT_EQ(atlas.version(), version);

    layoutText(fonts, atlas, "設定", 20, {0, 0, 400, 100}, "center");
    // The two glyphs at size 20 join the three already there, 3 + 2 = 5.
    EXPECT_EQ(atlas.glyphCount(), 5u); // another size is another glyph
}

TEST(GlyphAtlas, LayoutKeepsWorkingAcrossPages) {
    FontLibrary fonts;
    if (fonts.faceCount() < 2) HF_DEVICE_MISSING("the CJK face is not installed (fonts-noto-cjk)");
    // Small pages make 28 characters at 40 pixels spill onto more than one, so the quads of a
    // single text refer to different pages.
    GlyphAtlas atlas(128);
    const std::string text = "あなたの車を修理するための3つのコンポーネントを見つける";
    const TextLayout first = layoutText(fonts, atlas, text, 40, {0, 0, 2000, 100}, "upperLeft");
    EXPECT_GT(atlas.pageCount(), 1);
    // Laid out again from the filled atlas, the text lands on the same pages at the same places.
    const TextLayout again = layoutText(fonts, atlas, text, 40, {0, 0, 2000, 100}, "upperLeft");
    // Sizes are compared with ASSERT because the loop indexes both lists by the length of the
    // first.
    ASSERT_EQ(first.quads.size(), again.quads.size());
    ASSERT_EQ(first.quads.size(), 28u);
    for (std::size_t i = 0; i < first.quads.size(); ++i) {
        EXPECT_EQ(first.quads[i].page, again.quads[i].page);
        EXPECT_EQ(first.quads[i].u0, again.quads[i].u0);
        EXPECT_EQ(first.quads[i].v0, again.quads[i].v0);
        EXPECT_LT(first.quads[i].page, atlas.pageCount());
    }
}

} // namespace
} // namespace hf
