/*
 * Opens a list of typefaces through FreeType and answers questions about their glyphs, sizes and
 * pixels. The constructor does the searching, trying up to three sources for each request, and the
 * list of faces does not change afterwards, so a face's index stays valid for the library's
 * lifetime. A caller goes from character to face index, from that to glyph index, and then asks
 * for kerning or a bitmap with both. The calls that take a pixel size share one current size per
 * face, which they switch as needed. A bad face index or a FreeType failure in them gives an empty
 * or zero result, not an exception.
 */
#include "platform/text/font_library.h"

#include "platform/core/log.h"
#include "platform/text/detail/font_lookup.h"
#include "platform/text/detail/utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace hf {

namespace {

// Multiplying by it turns 64ths of a pixel into pixels: 832 becomes 13.0.
constexpr float kFromFixed = 1.0f / 64.0f; // FreeType's 26.6 fixed point

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

} // namespace

struct FontLibrary::Faces {
    struct Face {
        FT_Face handle = nullptr;
        FontFaceInfo info;
        // 0 equals no size that sized() asks for, so the first use of a face sets its size.
        int pixelSize = 0; // the size the face is currently set to
    };

    FT_Library library = nullptr;
    std::vector<Face> faces;

    // Faces go before the library, because FT_Done_FreeType also destroys the faces still open and
    // their handles would then dangle.
    ~Faces() {
        for (auto& f : faces) FT_Done_Face(f.handle);
        if (library) FT_Done_FreeType(library);
    }

    Face* at(int face) {
        if (face < 0 || face >= static_cast<int>(faces.size())) return nullptr;
        return &faces[static_cast<std::size_t>(face)];
    }
    const Face* at(int face) const { return const_cast<Faces*>(this)->at(face); }

    // Makes the face ready for size-dependent calls, skipping FreeType when the size is already
    // set. The size is recorded only after FreeType accepts it, so a refused one is tried again
    // next time. Sizes below 1 become 1.
    Face* sized(int face, int pixelSize) {
        Face* f = at(face);
        if (!f) return nullptr;
        pixelSize = std::max(pixelSize, 1);
        if (f->pixelSize != pixelSize) {
            if (FT_Set_Pixel_Sizes(f->handle, 0, static_cast<FT_UInt>(pixelSize)) != 0)
                return nullptr;
            f->pixelSize = pixelSize;
        }
        return f;
    }

    bool has(const std::string& file, int index) const {
        return std::any_of(faces.begin(), faces.end(), [&](const Face& f) {
            return f.info.file == file && f.info.faceIndex == index;
        });
    }
};

std::vector<FontRequest> FontLibrary::defaultRequests() {
    return {
        {"latin", "DejaVu Sans", "", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},
        {"cjk", "Noto Sans CJK JP", "ja", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
         0},
    };
}

FontLibrary::FontLibrary(Log* log) : FontLibrary(defaultRequests(), log) {}

FontLibrary::FontLibrary(const std::vector<FontRequest>& requests, Log* log)
    : faces_(std::make_unique<Faces>()) {
    // Without a library no face is opened, and the null pointer tells the destructor there is
    // nothing to release.
    if (FT_Init_FreeType(&faces_->library) != 0) {
        faces_->library = nullptr;
        problems_.push_back("TEXT: FreeType did not start; no text will draw");
    }

    std::optional<FontLookup> lookup;
    if (faces_->library && !requests.empty()) {
        lookup.emplace();
        if (!lookup->available())
            problems_.push_back("TEXT: fontconfig is unavailable; trying the known font files");
    }

    // Opens one candidate; a face already open counts as found, so two requests that resolve to
    // the same face do not load it twice.
    auto open = [&](const FontRequest& request, const std::string& file, int index,
                    const char* origin) {
        // No second entry is added here, so face indexes can differ from request indexes: if
        // requests 0 and 1 share a face, request 2 gets index 1.
        if (faces_->has(file, index)) return true;
        FT_Face handle = nullptr;
        // FreeType would wait for ever on a FIFO in a font's place.
        std::error_code notFile;
        // The error_code overload reports a missing or unreadable path as false instead of
        // throwing.
        if (!std::filesystem::is_regular_file(file, notFile) ||
            FT_New_Face(faces_->library, file.c_str(), index, &handle) != 0) {
            problems_.push_back("TEXT: cannot open " + file + " (face " + std::to_string(index) +
                                ") for " + request.role + " texts");
            return false;
        }
        // FreeType leaves family_name null for a face that has none, and a std::string must not be
        // built from null.
        FontFaceInfo info{request.role, handle->family_name ? handle->family_name : "", file, index,
                          origin};
        // From here the list owns the handle and its destructor closes it.
        faces_->faces.push_back({handle, std::move(info), 0});
        return true;
    };

    for (const auto& request : requests) {
        if (!faces_->library) break;
        std::optional<FontMatch> match;
        if (lookup && lookup->available()) match = lookup->match(request.family, request.language);
        // Another family is good enough only when the request names a language and the match
        // covers it. The default "cjk" request asks for "ja", so any match covering Japanese will
        // do; "latin" names no language and needs its own family.
        const bool good = match && (match->familyMatches ||
                                    (!request.language.empty() && match->languageMatches));
        if (good && open(request, match->file, match->faceIndex, "fontconfig")) continue;

        std::error_code ec;
        if (!request.file.empty() && std::filesystem::is_regular_file(request.file, ec) &&
            open(request, request.file.string(), request.faceIndex, "file"))
            continue;

        // An unrelated family comes last, after the known file, so that it cannot displace the
        // font that was asked for. A good match that failed to open is not tried again here.
        if (match && !good && open(request, match->file, match->faceIndex, "substitute")) {
            problems_.push_back("TEXT: no " + request.family + " font for " + request.role +
                                " texts; using " + match->family + " (" + match->file + ")");
            continue;
        }
        problems_.push_back("TEXT: no " + request.family + " font for " + request.role +
                            " texts (not known to fontconfig, no file at " + request.file.string() +
                            "); they draw with the other faces");
    }
    // Left out when FreeType did not start, since that has its own message.
    if (faces_->faces.empty() && faces_->library)
        problems_.push_back("TEXT: no font could be opened; texts will not draw");

    if (log)
        for (const auto& p : problems_) log->write(p);
}

// Defined here because unique_ptr needs the complete Faces type to delete it.
FontLibrary::~FontLibrary() = default;

int FontLibrary::faceCount() const { return static_cast<int>(faces_->faces.size()); }

const FontFaceInfo& FontLibrary::faceInfo(int face) const {
    // Gives a bad index something to refer to that outlives the call.
    static const FontFaceInfo kNone{};
    const Faces::Face* f = faces_->at(face);
    return f ? f->info : kNone;
}

bool FontLibrary::covers(char32_t codepoint) const { return faceFor(codepoint) >= 0; }

std::vector<char32_t> FontLibrary::missingGlyphs(std::string_view utf8) const {
    std::vector<char32_t> missing;
    for (char32_t c : decodeUtf8(utf8)) {
        if (isControl(c) || covers(c)) continue;
        if (std::find(missing.begin(), missing.end(), c) == missing.end()) missing.push_back(c);
    }
    return missing;
}

// FreeType returns glyph 0 for an unmapped character, so the first nonzero answer wins and the
// order of requests is the order of preference.
int FontLibrary::faceFor(char32_t codepoint) const {
    for (std::size_t i = 0; i < faces_->faces.size(); ++i)
        if (FT_Get_Char_Index(faces_->faces[i].handle, codepoint) != 0) return static_cast<int>(i);
    return -1;
}

unsigned FontLibrary::glyphIndex(int face, char32_t codepoint) const {
    const Faces::Face* f = faces_->at(face);
    return f ? FT_Get_Char_Index(f->handle, codepoint) : 0;
}

FontMetrics FontLibrary::metrics(int face, int pixelSize) {
    Faces::Face* f = faces_->sized(face, pixelSize);
    if (!f) return {};
    const FT_Size_Metrics& m = f->handle->size->metrics;
    // FreeType's descender is normally negative, below the baseline, so it is negated: -192
    // becomes 3.0 pixels.
    return {static_cast<float>(m.ascender) * kFromFixed,
            static_cast<float>(-m.descender) * kFromFixed,
            static_cast<float>(m.height) * kFromFixed};
}

float FontLibrary::kerning(int face, unsigned leftGlyph, unsigned rightGlyph, int pixelSize) {
    Faces::Face* f = faces_->sized(face, pixelSize);
    // Glyph 0 stands for a missing character, so it is not kerned.
    if (!f || !FT_HAS_KERNING(f->handle) || leftGlyph == 0 || rightGlyph == 0) return 0;
    FT_Vector delta{};
    if (FT_Get_Kerning(f->handle, leftGlyph, rightGlyph, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return static_cast<float>(delta.x) * kFromFixed;
}

GlyphBitmap FontLibrary::rasterise(int face, unsigned glyph, int pixelSize) {
    GlyphBitmap out;
    Faces::Face* f = faces_->sized(face, pixelSize);
    if (!f) return out;
    if (FT_Load_Glyph(f->handle, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return out;
    const FT_GlyphSlot slot = f->handle->glyph;
    // Set before the bitmap is examined, so a space, which has no pixels, still moves the pen.
    out.advance = static_cast<float>(slot->advance.x) * kFromFixed;
    const FT_Bitmap& bitmap = slot->bitmap;
    const bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (bitmap.width == 0 || bitmap.rows == 0 || !bitmap.buffer || (!gray && !mono)) return out;

    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    // Rows are packed without padding here, while FreeType's rows lie pitch bytes apart, so they
    // are copied one by one.
    out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    const int pitch = std::abs(bitmap.pitch);
    for (int y = 0; y < out.height; ++y) {
        // A negative pitch stores the rows bottom-up.
        const int row = bitmap.pitch >= 0 ? y : out.height - 1 - y;
        const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * pitch;
        std::uint8_t* dst = out.coverage.data() + static_cast<std::ptrdiff_t>(y) * out.width;
        for (int x = 0; x < out.width; ++x) {
            if (gray) {
                dst[x] = src[x];
            } else {
                // Mono packs eight pixels to a byte, leftmost in the high bit: x = 10 reads byte 1
                // with mask 0x20. Set bits become 255, so callers see one format.
                dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            }
        }
    }
    return out;
}

} // namespace hf
