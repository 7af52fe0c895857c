// Text layout: turns an interface text into glyph quads for the renderer. The text is decoded
// from UTF-8 (bad bytes draw as U+FFFD), each character takes the first face that has it, lines
// break at "\n" and, when wrapping, at spaces or between CJK characters so that they fit the box's
// width; the block of lines is then placed in the box by the alignment. A word too long for the
// box is broken between characters. Lines that do not fit the box's height overflow it.
//
// Coordinates are screen pixels with y down and the box's x/y its top-left corner, as
// RectTransform::screenRect() gives them. Quads are snapped to whole pixels. The caller scales
// a Text's fontSize (canvas units) by the canvas scale to get the pixel size; sizes are rounded to
// whole pixels and kept within 1..kMaxTextPixelSize. Laying out rasterises missing glyphs into
// the atlas, so check the atlas's version() after laying out and before drawing.
#pragma once

#include "platform/text/detail/text_alignment.h"
#include "platform/text/font_library.h"
#include "platform/text/glyph_atlas.h"
#include "platform/ui/rect.h"

#include <string_view>
#include <vector>

namespace hf {

inline constexpr int kMaxTextPixelSize = 256;

struct GlyphQuad {
    Rect rect;                            // on screen
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // in the atlas page, v0 at the quad's top edge
    int page = 0;
    char32_t codepoint = 0;
};

struct TextLine {
    float x = 0; // the pen's start
    float baseline = 0;
    float width = 0; // by advances, trailing spaces left out
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
};

struct TextLayout {
    std::vector<GlyphQuad> quads; // spaces have none
    std::vector<TextLine> lines;  // none for an empty text
    Vec2 size{0.0f};              // the widest line by the lines' height
    Rect bounds;                  // that block where it was placed
    int pixelSize = 0;
    float lineHeight = 0;
};

// An unknown alignment string lays out centred.
TextLayout layoutText(FontLibrary& fonts,
                      GlyphAtlas& atlas,
                      std::string_view utf8,
                      float pixelSize,
                      Rect box,
                      std::string_view alignment,
                      bool wrap = true);
TextLayout layoutText(FontLibrary& fonts,
                      GlyphAtlas& atlas,
                      std::string_view utf8,
                      float pixelSize,
                      Rect box,
                      TextAlignment alignment,
                      bool wrap = true);

} // namespace hf
