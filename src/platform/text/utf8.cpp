/*
 * Decodes in one forward pass, replacing malformed input instead of failing. The lead byte sets
 * how many continuation bytes follow and the range of the first.
 */
#include "platform/text/detail/utf8.h"

namespace hf {

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    while (i < n) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // The continuation bytes a lead byte allows; the narrower first ranges rule out
        // overlong forms, surrogates and code points beyond U+10FFFF.
        int continuations = 0;
        char32_t cp = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuations = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
            cp = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuations = 3;
            cp = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            // A stray continuation byte or impossible lead costs one replacement character, and
            // decoding resumes at the next byte.
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        ++i;
        bool complete = true;
        for (int k = 0; k < continuations; ++k) {
            if (i >= n) {
                complete = false;
                break;
            }
            const auto c = static_cast<unsigned char>(utf8[i]);
            // The offending byte is not consumed, so it is read again as a lead: E2 41 gives a
            // replacement character and then "A".
            if (c < low || c > high) {
                complete = false;
                break;
            }
            // The narrowed range applies only to the first continuation byte.
            low = 0x80;
            high = 0xBF;
            // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
            ++i;
        }
        out.push_back(complete ? cp : kReplacementCharacter);
    }
    return out;
}

} // namespace hf
