// UTF-8 decoding for interface texts. Texts come from scene files and code, so a bad byte must
// never stop a text from drawing: each malformed sequence becomes one U+FFFD replacement
// character (the longest valid-looking prefix is consumed, as Unicode recommends) and decoding
// carries on with the next byte.
#pragma once

#include <string>
#include <string_view>

namespace hf {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

std::u32string decodeUtf8(std::string_view utf8);

} // namespace hf
