/*
 * Finds the installed font file that best fits a family name and, if given, a language, using
 * fontconfig. The constructor loads a configuration that the object owns and the destructor
 * releases it; match() builds a temporary pattern, lets fontconfig choose, and copies the answer
 * out before freeing it. Fontconfig offers its nearest font even when the family is absent, so the
 * result carries flags telling whether the name and the language were really met.
 */
#include "platform/text/detail/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

namespace hf {

namespace {

// The four-iterator std::equal also compares lengths, so a prefix does not match. The casts matter
// because std::tolower is undefined for negative char values, which UTF-8 bytes can be.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

const char* text(const FcChar8* s) { return reinterpret_cast<const char*>(s); }

} // namespace

FontLookup::FontLookup() : config_(FcInitLoadConfigAndFonts()) {}

FontLookup::~FontLookup() {
    if (config_) FcConfigDestroy(static_cast<FcConfig*>(config_));
}

std::optional<FontMatch> FontLookup::match(std::string_view family,
                                           std::string_view language) const {
    if (!config_) return std::nullopt;
    auto* config = static_cast<FcConfig*>(config_);

    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
    FcLangSet* wanted = nullptr;
    if (!language.empty()) {
        wanted = FcLangSetCreate();
        FcLangSetAdd(wanted, reinterpret_cast<const FcChar8*>(std::string(language).c_str()));
        FcPatternAddLangSet(pattern, FC_LANG, wanted);
    }
    // Fontconfig expects both substitutions, the configuration's rules first and then the
    // defaults, before FcFontMatch.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);

    std::optional<FontMatch> out;
    FcChar8* file = nullptr;
    if (found && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file) {
        FontMatch m;
        // The string belongs to the found pattern, so it is copied here before that pattern is
        // destroyed.
        m.file = text(file);
        int index = 0;
        if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) m.faceIndex = index;
        FcChar8* name = nullptr;
        // A font may carry several family names, for example one per language. The first is
        // reported, but a match on any of them counts.
        for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            if (i == 0) m.family = text(name);
            if (sameName(text(name), family)) m.familyMatches = true;
        }
        FcLangSet* languages = nullptr;
        if (!language.empty() &&
            FcPatternGetLangSet(found, FC_LANG, 0, &languages) == FcResultMatch) {
            // Only FcLangEqual counts; a font that has the language for a different territory
            // leaves the flag unset.
            m.languageMatches =
                FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(
                                                std::string(language).c_str())) == FcLangEqual;
        }
        out = std::move(m);
    }
    if (found) FcPatternDestroy(found);
    if (wanted) FcLangSetDestroy(wanted);
    return out;
}

} // namespace hf
