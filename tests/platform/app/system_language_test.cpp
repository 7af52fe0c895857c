/*
 * Checks how a locale name is cut down to a two-letter language code and how the system language
 * is picked from environment variables. The first test passes names straight to
 * languageFromLocale. The second answers each variable lookup from a map, so the machine's real
 * environment plays no part. In both, an empty string means that no language was found.
 */
#include "platform/app/system_language.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace hf {
namespace {

TEST(LanguageFromLocale, StripsTerritoryCodesetAndModifier) {
    const std::pair<const char*, const char*> cases[] = {
        {"uk_UA.UTF-8", "uk"},
        {"pt-BR", "pt"},
        {"de_DE@euro", "de"},
        {"sr_RS.UTF-8@latin", "sr"},
        {"ru", "ru"},
        {"en_US", "en"},
        {"EN_us", "en"},
        {"fr.ISO-8859-1", "fr"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"C.utf8", ""},
        {"", ""},
        {"fil_PH", ""}, // no two-letter code
        {"english", ""},
        {"e1_US", ""},
        {"_US", ""},
        {".UTF-8", ""},
    };
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(languageFromLocale(locale), expected) << '"' << locale << '"';
    }
}

TEST(DetectSystemLanguage, FollowsTheLookupOrder) {
    using Env = std::map<std::string, std::string>;
    // A value that yields no language is passed over, and the search goes on. In ":C:fil:es_ES:en"
    // the empty item, C and fil give nothing, so es_ES decides, and LANG is not reached.
    const std::pair<Env, const char*> cases[] = {
        {{}, ""},
        {{{"LANG", "ru_RU.UTF-8"}}, "ru"},
        {{{"LC_MESSAGES", "de_DE"}, {"LANG", "ru_RU.UTF-8"}}, "de"},
        {{{"LC_ALL", "fr_FR"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ru_RU"}}, "fr"},
        {{{"LANGUAGE", "pt_BR:en"}, {"LC_ALL", "fr_FR"}, {"LANG", "ru_RU"}}, "pt"},
        {{{"LANGUAGE", ":C:fil:es_ES:en"}, {"LANG", "ru_RU"}}, "es"},
        {{{"LANGUAGE", "C"}, {"LANG", "ru_RU"}}, "ru"},
        {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", "POSIX"}, {"LANG", "it_IT"}}, "it"},
        {{{"LC_ALL", "C.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANGUAGE", "::"}, {"LC_ALL", "C"}, {"LANG", "POSIX"}}, ""},
        {{{"LANG", "ru_RU"}, {"LC_TIME", "en_GB"}, {"LC_CTYPE", "de_DE"}}, "ru"},
    };
    for (const auto& [vars, expected] : cases) {
        // The init-capture gives the lambda a variable of its own, since C++17 does not let a
        // structured binding be captured by name. A missing variable gives null, while one set to
        // "" gives an empty string.
        const auto env = [&vars = vars](const char* name) -> const char* {
            const auto found = vars.find(name);
            return found == vars.end() ? nullptr : found->second.c_str();
        };
        std::string described;
        for (const auto& [name, value] : vars) described += name + "=" + value + " ";
        EXPECT_EQ(detectSystemLanguage(env), expected) << described;
    }
    EXPECT_EQ(detectSystemLanguage(EnvLookup()), "");
}

} // namespace
} // namespace hf
