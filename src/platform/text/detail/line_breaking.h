// Where a line of interface text may break: after spaces in Latin and Cyrillic text, and between
// any two Chinese, Japanese or Korean characters, except before closing punctuation and small
// kana (which never start a line) and after opening brackets (which never end one).
#pragma once

namespace hf {

bool isBreakingSpace(char32_t c);
bool isCjk(char32_t c);
// False for closing punctuation and small kana.
bool mayStartLine(char32_t c);
// True when a line may end after `before` and the next line start with `after`.
bool canBreakBetween(char32_t before, char32_t after);

} // namespace hf
