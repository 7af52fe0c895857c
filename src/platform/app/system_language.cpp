/*
 * Finds a language by passing environment values, in order of preference, through
 * languageFromLocale, where an empty result means "try the next one". The environment is reached
 * only through the given lookup.
 */
#include "platform/app/system_language.h"

namespace hf {

bool isCLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    return name == "C" || name == "POSIX";
}

std::string languageFromLocale(std::string_view locale) {
    if (isCLocale(locale)) return {};
    // "-" appears in BCP 47 style values.
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    // "pt_BR.UTF-8" was cut to "pt_BR" above and becomes "pt" here; without a separator the whole
    // name is kept.
    const std::string_view language = name.substr(0, name.find_first_of("_-"));
    // Three-letter codes and aliases such as "english" have no ISO 639-1 form.
    if (language.size() != 2) return {};
    std::string code;
    for (const char c : language) {
        // Compares ASCII ranges directly, so the result doesn't depend on the process's own
        // locale.
        if (c >= 'A' && c <= 'Z') {
            code += static_cast<char>(c - 'A' + 'a');
        } else if (c >= 'a' && c <= 'z') {
            code += c;
        } else {
            return {};
        }
    }
    return code;
}

std::string detectSystemLanguage(const EnvLookup& env) {
    if (!env) return {};
    const auto lookup = [&env](const char* name) -> std::string_view {
        const char* value = env(name);
        // An unset variable becomes an empty view, since a string_view can't be built from null.
        return value == nullptr ? std::string_view() : std::string_view(value);
    };

    std::string_view list = lookup("LANGUAGE");
    // With "C:eng:pt_BR" the first two entries give "" and the third returns "pt".
    while (!list.empty()) {
        const auto colon = list.find(':');
        if (auto code = languageFromLocale(list.substr(0, colon)); !code.empty()) return code;
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }

    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto code = languageFromLocale(lookup(name)); !code.empty()) return code;
    }
    return {};
}

} // namespace hf
