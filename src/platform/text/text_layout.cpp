/*
 * Places text in three passes. The decoded characters first become items, each with its face,
 * glyph, advance and kerning; the items are then cut into line spans, and last the spans are
 * positioned in the box and turned into quads. The passes share one item list, which the spans
 * index as half-open ranges, so line breaking measures exactly the advances that drawing later
 * uses. The block's height depends on the number of spans, so breaking has to finish before
 * vertical alignment can be worked out.
 */
#include "platform/text/text_layout.h"

#include "platform/text/detail/line_breaking.h"
#include "platform/text/detail/utf8.h"

#include <algorithm>
#include <cmath>

namespace hf {

namespace {

// Slack for rounding when deciding whether a line still fits.
constexpr float kFitSlack = 0.01f;

struct Item {
    char32_t codepoint = 0;
    bool lineBreak = false;
    int face = 0;
    unsigned glyphIndex = 0;
    // Points into the atlas and is read only when the quads are built, so it relies on glyphs
    // fetched later in the same pass leaving earlier ones in place.
    const AtlasGlyph* glyph = nullptr;
    float advance = 0;
    float kerning = 0; // against the item before it on the same line
};

// Covers the items from begin up to but not including end. The width leaves out trailing spaces
// although the range still holds them.
struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0;
};

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The characters as drawable items, each with the face that has it (the first face's "missing"
// box when none does), and "\n", "\r\n" and a lone "\r" as line breaks.
std::vector<Item> resolve(FontLibrary& fonts,
                          GlyphAtlas& atlas,
                          const std::u32string& text,
                          int pixelSize,
                          std::vector<int>& facesUsed) {
    std::vector<Item> items;
    items.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Dropping the "\r" of a "\r\n" pair leaves its "\n" to make the single break.
        if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') continue;
        if (c == U'\n' || c == U'\r') {
            items.push_back({c, true});
            continue;
        }
        // Has to come before the control test, which would otherwise drop the tab.
        if (c == U'\t') c = U' ';
        if (isControl(c)) continue;
        Item item;
        item.codepoint = c;
        const int face = fonts.faceFor(c);
        item.face = std::max(face, 0);
        // With no face found, this asks the first face for glyph 0, its "missing" box.
        item.glyphIndex = face >= 0 ? fonts.glyphIndex(face, c) : 0;
        item.glyph = &atlas.glyph(fonts, {item.face, item.glyphIndex, pixelSize});
        item.advance = item.glyph->advance;
        // Glyph indices mean something only within their own face, so a pair that spans two faces,
        // or a line break, gets no kerning.
        if (!items.empty() && !items.back().lineBreak && items.back().face == item.face) {
            item.kerning =
                fonts.kerning(item.face, items.back().glyphIndex, item.glyphIndex, pixelSize);
        }
        if (std::find(facesUsed.begin(), facesUsed.end(), item.face) == facesUsed.end())
            facesUsed.push_back(item.face);
        items.push_back(item);
    }
    return items;
}

// Trims trailing spaces so that they don't shift centred or right-aligned lines, and ignores the
// first item's kerning, which belongs to a neighbour on the line before. With advances 10, 10 and
// 5 for "ab " and a kerning of -1 on "b", the width is 19.
float spanWidth(const std::vector<Item>& items, std::size_t begin, std::size_t end) {
    while (end > begin && isBreakingSpace(items[end - 1].codepoint)) --end;
    float width = 0;
    for (std::size_t k = begin; k < end; ++k)
        width += items[k].advance + (k > begin ? items[k].kerning : 0.0f);
    return width;
}

// Greedy line filling: each line takes as many items as fit, ending at the last break
// opportunity, or just before the item that overflowed when there was none.
std::vector<LineSpan> breakLines(const std::vector<Item>& items, float maxWidth, bool wrap) {
    std::vector<LineSpan> lines;
    const std::size_t n = items.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t start = i;
        std::size_t end = n;
        std::size_t lastBreak = start;
        float width = 0;
        bool wrapped = false;
        for (std::size_t j = start; j < n; ++j) {
            const Item& item = items[j];
            if (item.lineBreak) {
                end = j;
                break;
            }
            // Records the index of the item that would start the next line, so a value equal to
            // start means no opportunity has been found yet.
            if (j > start && canBreakBetween(items[j - 1].codepoint, item.codepoint)) lastBreak = j;
            const float step = item.advance + (j > start ? item.kerning : 0.0f);
            if (wrap && j > start && !isBreakingSpace(item.codepoint) &&
                width + step > maxWidth + kFitSlack) {
                wrapped = true;
                if (lastBreak > start) {
                    end = lastBreak;
                } else {
                    // A forced break leaves closing marks hanging at the end of the line
                    // rather than starting the next one with them.
                    end = j;
                    while (end < n && !items[end].lineBreak && !mayStartLine(items[end].codepoint))
                        ++end;
                }
                break;
            }
            width += step;
        }
        lines.push_back({start, end, spanWidth(items, start, end)});
        i = end;
        if (wrapped)
            while (i < n && isBreakingSpace(items[i].codepoint)) ++i; // the break's spaces vanish
        // Consumes the break that ended the line, or one that comes right after a wrap, which
        // therefore adds no blank line. For "a\n\nb" the second break ends an empty span, giving
        // three lines.
        if (i < n && items[i].lineBreak) {
            ++i; // a line after "\n" keeps its leading spaces
            if (i == n)
                lines.push_back({n, n, 0.0f}); // a text ending in "\n" ends with an empty line
        }
    }
    return lines;
}

} // namespace

TextLayout layoutText(FontLibrary& fonts,
                      GlyphAtlas& atlas,
                      std::string_view utf8,
                      float pixelSize,
                      Rect box,
                      std::string_view alignment,
                      bool wrap) {
    return layoutText(fonts, atlas, utf8, pixelSize, box,
                      parseAlignment(alignment).value_or(TextAlignment{}), wrap);
}

TextLayout layoutText(FontLibrary& fonts,
                      GlyphAtlas& atlas,
                      std::string_view utf8,
                      float pixelSize,
                      Rect box,
                      TextAlignment alignment,
                      bool wrap) {
    TextLayout out;
    out.bounds = {box.x, box.y, 0.0f, 0.0f};
    if (!(pixelSize > 0.0f) || fonts.faceCount() == 0) return out; // NaN lands here too
    // The upper limit is applied before rounding so that a huge or infinite size can't overflow
    // the integer; the clamp then lifts a size such as 0.3, which rounds to 0, up to 1.
    const int px =
        static_cast<int>(std::lround(std::min(pixelSize, static_cast<float>(kMaxTextPixelSize))));
    out.pixelSize = std::clamp(px, 1, kMaxTextPixelSize);

    std::vector<int> facesUsed;
    const std::vector<Item> items =
        resolve(fonts, atlas, decodeUtf8(utf8), out.pixelSize, facesUsed);
    // A text with nothing to draw, such as "\n\n", still needs metrics to space its empty lines.
    if (facesUsed.empty()) facesUsed.push_back(0);
    // Lines are spaced for the tallest face in the text, so mixed scripts keep an even rhythm.
    FontMetrics metrics;
    for (int face : facesUsed) {
        const FontMetrics m = fonts.metrics(face, out.pixelSize);
        metrics.ascender = std::max(metrics.ascender, m.ascender);
        // Descender counts as a positive distance below the baseline: the largest wins, and it is
        // added to the block's height.
        metrics.descender = std::max(metrics.descender, m.descender);
        metrics.lineHeight = std::max(metrics.lineHeight, m.lineHeight);
    }
    out.lineHeight = metrics.lineHeight;

    const float maxWidth = std::isfinite(box.width) ? box.width : 0.0f;
    const std::vector<LineSpan> spans = breakLines(items, maxWidth, wrap);
    if (spans.empty()) return out;

    // Line spacing applies only between baselines. With ascender 15, descender 5 and line height
    // 24, three lines take 20 + 48 = 68 pixels; centred in a box 100 high they start 16 below its
    // top, and in one 40 high they start 14 above it.
    const float blockHeight = metrics.ascender + metrics.descender +
                              static_cast<float>(spans.size() - 1) * metrics.lineHeight;
    float top = box.y;
    if (alignment.vertical == TextAlignment::Vertical::Middle)
        top = box.y + (box.height - blockHeight) * 0.5f;
    else if (alignment.vertical == TextAlignment::Vertical::Lower)
        top = box.y + box.height - blockHeight;

    float widest = 0;
    float left = box.x + box.width;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const LineSpan& span = spans[i];
        TextLine line;
        line.width = span.width;
        // Each baseline is computed from the top and rounded by itself, so rounding errors don't
        // add up: at a line height of 20.4 the fourth baseline lies 61 pixels below a first one at
        // 0, where adding a rounded 20 each time would give 60.
        line.baseline =
            std::round(top + metrics.ascender + static_cast<float>(i) * metrics.lineHeight);
        float x = box.x;
        if (alignment.horizontal == TextAlignment::Horizontal::Center)
            x = box.x + (box.width - span.width) * 0.5f;
        else if (alignment.horizontal == TextAlignment::Horizontal::Right)
            x = box.x + box.width - span.width;
        line.x = std::round(x);
        line.firstQuad = out.quads.size();

        // The pen keeps its fraction along the line and only the quad's position is rounded, so
        // glyph spacing doesn't drift from the measured width.
        float pen = line.x;
        for (std::size_t k = span.begin; k < span.end; ++k) {
            const Item& item = items[k];
            // Skips the first item's kerning just as spanWidth does; the two must agree or aligned
            // lines would sit off their place.
            if (k > span.begin) pen += item.kerning;
            const AtlasGlyph& g = *item.glyph;
            // Glyphs without pixels, such as spaces, add no quad but still move the pen.
            if (g.width > 0 && g.height > 0) {
                GlyphQuad q;
                // The glyph's left and top are offsets from the pen and baseline; top counts
                // upwards while y runs down, hence the subtraction.
                q.rect = {std::round(pen) + static_cast<float>(g.left),
                          line.baseline - static_cast<float>(g.top), static_cast<float>(g.width),
                          static_cast<float>(g.height)};
                q.u0 = g.u0;
                q.v0 = g.v0;
                q.u1 = g.u1;
                q.v1 = g.v1;
                q.page = g.page;
                q.codepoint = item.codepoint;
                out.quads.push_back(q);
            }
            pen += item.advance;
        }
        // A line's quads are contiguous in the shared list, and a line of spaces has a count of 0.
        line.quadCount = out.quads.size() - line.firstQuad;
        widest = std::max(widest, span.width);
        left = std::min(left, line.x);
        out.lines.push_back(line);
    }
    out.size = {widest, blockHeight};
    out.bounds = {left, top, widest, blockHeight};
    return out;
}

} // namespace hf
