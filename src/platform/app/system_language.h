#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace hf {

using EnvLookup = std::function<const char*(const char*)>; // like getenv

// The system language as a lower-case two-letter ISO 639-1 code ("ru", "en",
// "pt"), or "" when unknown.
//
// Looks at LANGUAGE (a colon-separated list: its first usable entry), then
// LC_ALL, LC_MESSAGES and LANG. Unusable values (unset, empty, "C", "POSIX",
// "C.UTF-8" and the like, or a language without a two-letter code) are skipped
// and the next variable is tried. Unlike gettext, LANGUAGE is honoured even when
// the locale itself is "C", and LC_ALL=C does not hide LANG: the game only wants
// the player's best-known language, and a "C" usually comes from a launcher
// script rather than from the player.
std::string detectSystemLanguage(const EnvLookup& env);

// "uk_UA.UTF-8" -> "uk", "pt-BR" -> "pt", "de_DE@euro" -> "de", "C"/"POSIX"/"" -> "".
std::string languageFromLocale(std::string_view locale);

// True for the C locale by either of its names, with any codeset or modifier ("C", "POSIX",
// "C.UTF-8", "C.utf8").
bool isCLocale(std::string_view locale);

} // namespace hf
