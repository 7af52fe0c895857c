/*
 * Chooses the decimal separator from the environment's locale and the language. The first of
 * LC_ALL, LC_NUMERIC and LANG that is set and not empty decides the locale; decimalSeparatorFor
 * then looks it up in the culture data, falling back to the language and at last to a point.
 */
#include "platform/app/detail/number_locale.h"

#include "platform/app/detail/culture_data.h"

namespace hf {

NumberLocale numberLocaleFromEnvironment(const EnvLookup& env) {
    if (!env) return {};
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = env(variable);
        if (value == nullptr || *value == '\0') continue;
        const std::string_view name(value);
        if (!isCLocale(name)) return {NumberLocale::Kind::Named, std::string(name), variable};
        // A C locale counts as a choice only in the two LC variables: LC_ALL=C gives a point,
        // while LANG=C gives the same result as no variable at all.
        if (std::string_view(variable) == "LANG") return {};
        return {NumberLocale::Kind::C, std::string(name), variable};
    }
    return {};
}

std::string decimalSeparatorFor(const NumberLocale& locale,
                                std::string_view language,
                                const std::function<void(const std::string&)>& warn) {
    if (locale.kind == NumberLocale::Kind::C) return ".";
    const bool named = locale.kind == NumberLocale::Kind::Named;
    if (named)
        if (auto separator = cultureDecimalSeparator(locale.name)) return *separator;
    const std::optional<std::string> ofLanguage = cultureDecimalSeparator(language);
    const std::string separator = ofLanguage.value_or(".");
    if (named && warn) {
        warn("LOCALE: " + locale.source + " names \"" + locale.name +
             "\", which the culture data does not know; numbers are written with \"" + separator +
             "\"" +
             (ofLanguage ? " as the language \"" + std::string(language) + "\" writes them" : ""));
    }
    return separator;
}

} // namespace hf
