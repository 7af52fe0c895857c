// The player's language as a device with SDL reports it: the platform's list of preferred locales
// (the phone's or the desktop's language settings), falling back to the environment.
#pragma once

#include "platform/app/system_language.h"

#include <string>
#include <vector>

namespace hf {

// A two-letter code (see system_language.h), "" when nothing usable is found. LANGUAGE, when it
// names a usable language, comes first: SDL lists LANG before it on Linux, but LANGUAGE is where a
// Linux user puts the languages they prefer. Then the first usable platform locale (most
// preferred first, "ll", "ll_CC" or "ll-CC"), then the rest of the environment.
std::string choosePreferredLanguage(const std::vector<std::string>& platformLocales,
                                    const EnvLookup& env);

// SDL's preferred locales as "ll" or "ll_CC"; empty when SDL cannot tell.
std::vector<std::string> sdlPreferredLocales();

// choosePreferredLanguage with SDL's locales and the process environment.
std::string preferredLanguage();

} // namespace hf
