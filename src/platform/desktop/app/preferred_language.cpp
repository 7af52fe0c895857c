/*
 * Chooses the game's language from a chain of sources, where the first that yields a code wins.
 * The LANGUAGE variable comes first, then SDL's locales in their order, then detectSystemLanguage
 * with the whole environment.
 */
#include "platform/desktop/app/detail/preferred_language.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <cstring>

namespace hf {

std::string choosePreferredLanguage(const std::vector<std::string>& platformLocales,
                                    const EnvLookup& env) {
    if (env) {
        // This lookup answers for LANGUAGE alone, so other variables cannot yet outrank SDL's
        // list.
        const std::string listed = detectSystemLanguage([&env](const char* name) {
            return std::strcmp(name, "LANGUAGE") == 0 ? env(name) : nullptr;
        });
        if (!listed.empty()) return listed;
    }
    for (const auto& locale : platformLocales)
        if (auto code = languageFromLocale(locale); !code.empty()) return code;
    return detectSystemLanguage(env);
}

std::vector<std::string> sdlPreferredLocales() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    // A null language ends the array; "pt" with country "BR" becomes "pt_BR".
    for (const SDL_Locale* l = locales; l->language; ++l)
        out.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : ""));
    SDL_free(locales);
    return out;
}

std::string preferredLanguage() {
    return choosePreferredLanguage(sdlPreferredLocales(), std::getenv);
}

} // namespace hf
