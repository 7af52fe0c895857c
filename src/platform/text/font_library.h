// FontLibrary: the typefaces interface texts are drawn with, opened once at start-up through
// FreeType. Each requested face is looked up with fontconfig by family (and language), then at a
// known file path; a face that cannot be found is reported as "TEXT: ..." and skipped, so texts
// draw with whatever faces exist and nothing fails for want of a font. Faces are kept in request
// order, and each character is drawn by the first face that has a glyph for it: by default a
// Latin/Polish/Cyrillic face first, then a Japanese/Korean face.
//
// Glyph coverage is decided by the faces' character maps (FT_Get_Char_Index), never by looking
// at pixels: a missing glyph still draws a box.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

class Log;

// One face the library should try to open.
struct FontRequest {
    std::string role;           // what the face is for, as log lines name it ("latin", "cjk")
    std::string family;         // asked of fontconfig
    std::string language;       // optional: a fontconfig match covering it is accepted too ("ja")
    std::filesystem::path file; // tried when fontconfig has no such family
    int faceIndex = 0;          // the face within `file` (a .ttc holds several)
};

// Where an opened face came from.
struct FontFaceInfo {
    std::string role;
    std::string family; // as the face names itself
    std::string file;
    int faceIndex = 0;
    std::string origin; // "fontconfig", "file", or "substitute" (fontconfig's nearest other font)
};

// Line measures of a face at a pixel size, in pixels.
struct FontMetrics {
    float ascender = 0;   // baseline to the top of the tallest glyphs
    float descender = 0;  // baseline down to the bottom of the lowest, positive
    float lineHeight = 0; // baseline to baseline
};

// One glyph's coverage image.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;                       // from the pen position to the bitmap's left edge
    int top = 0;                        // from the baseline up to the bitmap's top row
    float advance = 0;                  // pen advance
    std::vector<std::uint8_t> coverage; // width * height bytes, rows top-down
};

class FontLibrary {
public:
    // DejaVu Sans for Latin, Polish and Cyrillic; Noto Sans CJK JP (face 0 of the collection, which
    // also has every Korean syllable) for Japanese and Korean.
    static std::vector<FontRequest> defaultRequests();

    explicit FontLibrary(Log* log = nullptr);
    // Problems are kept in problems() and written to `log` when given.
    explicit FontLibrary(const std::vector<FontRequest>& requests, Log* log = nullptr);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    int faceCount() const;
    const FontFaceInfo& faceInfo(int face) const;
    const std::vector<std::string>& problems() const { return problems_; }

    // True when some face has a glyph for the character.
    bool covers(char32_t codepoint) const;
    // The characters of the text that no face has, each once, in order of first appearance.
    // Control characters (line breaks, tabs) never draw and are not listed.
    std::vector<char32_t> missingGlyphs(std::string_view utf8) const;

    // The first face with a glyph for the character, or -1.
    int faceFor(char32_t codepoint) const;
    // The glyph index in a face; 0 (the face's "missing" box) when it has none.
    unsigned glyphIndex(int face, char32_t codepoint) const;

    // Pixel sizes are whole pixels, at least 1.
    FontMetrics metrics(int face, int pixelSize);
    // The pen adjustment between two glyphs of one face, 0 where the face gives none.
    float kerning(int face, unsigned leftGlyph, unsigned rightGlyph, int pixelSize);
    // The glyph rendered as 8-bit coverage; empty (with an advance) for spaces.
    GlyphBitmap rasterise(int face, unsigned glyph, int pixelSize);

private:
    struct Faces;
    std::unique_ptr<Faces> faces_;
    std::vector<std::string> problems_;
};

} // namespace hf
