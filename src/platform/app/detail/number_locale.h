// The device's number settings: which locale it asks numbers to be written in, and the decimal
// separator that follows from them. Read once when the game starts and handed to the game as the
// engine's NumberConventions (platform/core/number_conventions.h).
#pragma once

#include "platform/app/system_language.h"

#include <functional>
#include <string>
#include <string_view>

namespace hf {

struct NumberLocale {
    enum class Kind {
        Unset, // no number settings: the interface language's way
        C,     // the C locale, chosen for numbers: "."
        Named, // a locale by name ("de_DE.UTF-8", "pt-BR"): its culture's way
    };
    Kind kind = Kind::Unset;
    std::string name;   // as given, for Named
    std::string source; // where it came from ("LC_NUMERIC", "the device"), for messages
};

// The number settings of a POSIX environment: the first of LC_ALL, LC_NUMERIC and LANG that is
// set and not empty decides, as setlocale would. "C" or "POSIX" (with any codeset) in LC_ALL or
// LC_NUMERIC chooses the C locale; in LANG it is only the machine's default, which a bare or
// unconfigured system has, and says nothing of the player: unset.
NumberLocale numberLocaleFromEnvironment(const EnvLookup& env);

// The decimal separator numbers are written with: the named locale's from the culture data;
// where the locale is unset, or unknown to the culture data, that of the interface `language`
// (an ISO 639-1 code, "" when unknown); then ".". An unknown locale is reported to `warn`.
std::string decimalSeparatorFor(const NumberLocale& locale,
                                std::string_view language,
                                const std::function<void(const std::string&)>& warn = {});

} // namespace hf
