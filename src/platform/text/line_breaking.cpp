#include "platform/text/detail/line_breaking.h"

#include <string_view>

namespace hf {

namespace {

bool in(char32_t c, char32_t low, char32_t high) { return c >= low && c <= high; }

bool noLineStart(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U".,;:!?)]}%\u2019\u201D\u2026\u2025\u3001\u3002\uFF0C\uFF0E\u30FB\uFF1A\uFF1B\uFF1F"
        U"\uFF01\u30FC\u300D\u300F\uFF09\u3011\u3015\u3009\u300B\u3019\u3017\uFF5D\uFF3D\u301C"
        U"\u3005\u309D\u309E\u30FD\u30FE"
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
        U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6";
    return kClosing.find(c) != std::u32string_view::npos || in(c, 0x31F0, 0x31FF);
}

bool noLineEnd(char32_t c) {
    static constexpr std::u32string_view kOpening =
        U"([{\u2018\u201C\u300C\u300E\uFF08\u3010\u3014\u3008\u300A\u3018\u3016\uFF5B\uFF3B";
    return kOpening.find(c) != std::u32string_view::npos;
}

} // namespace

bool mayStartLine(char32_t c) { return !noLineStart(c); }

bool isBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

bool isCjk(char32_t c) {
    return in(c, 0x1100, 0x11FF)       // Hangul jamo
           || in(c, 0x2E80, 0x2FDF)    // radicals
           || in(c, 0x3000, 0x33FF)    // punctuation, kana, compatibility jamo, enclosed
           || in(c, 0x3400, 0x4DBF)    // ideographs, extension A
           || in(c, 0x4E00, 0x9FFF)    // ideographs
           || in(c, 0xA960, 0xA97F)    // Hangul jamo extended
           || in(c, 0xAC00, 0xD7FF)    // Hangul syllables
           || in(c, 0xF900, 0xFAFF)    // compatibility ideographs
           || in(c, 0xFE30, 0xFE4F)    // compatibility forms
           || in(c, 0xFF00, 0xFFEF)    // full-width and half-width forms
           || in(c, 0x20000, 0x3FFFF); // ideographs, supplementary planes
}

bool canBreakBetween(char32_t before, char32_t after) {
    if (isBreakingSpace(after)) return false; // spaces stay at the end of the line they follow
    if (noLineStart(after)) return false;     // "Eh ..." keeps its dots with the word before
    if (isBreakingSpace(before)) return true;
    if (noLineEnd(before)) return false;
    return isCjk(before) || isCjk(after);
}

} // namespace hf
