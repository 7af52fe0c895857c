// The device's number settings as the platform reads them from the environment, and the decimal
// separator the culture data gives them, with no locale generated on the machine.
#include "environment_map.h"
#include "game/hollowfield.h"
#include "platform/app/detail/culture_data.h"
#include "platform/app/detail/number_locale.h"
#include "platform/app/game.h"
#include "platform/core/number_conventions.h"

#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace hf {
namespace {

using test::Environment;
using Kind = NumberLocale::Kind;

TEST(NumberLocale, TheFirstSetOfLcAllLcNumericAndLangDecides) {
    const std::pair<Environment, NumberLocale> cases[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {Kind::Named, "de_DE.UTF-8", "LANG"}},
        {{{"LC_NUMERIC", "fr_FR"}, {"LANG", "de_DE"}}, {Kind::Named, "fr_FR", "LC_NUMERIC"}},
        {{{"LC_ALL", "ja_JP"}, {"LC_NUMERIC", "fr_FR"}, {"LANG", "de_DE"}},
         {Kind::Named, "ja_JP", "LC_ALL"}},
        // An empty variable is as good as unset.
        {{{"LC_ALL", ""}, {"LC_NUMERIC", ""}, {"LANG", "ru_RU"}}, {Kind::Named, "ru_RU", "LANG"}},
        // C chosen for numbers, or for everything, is the C locale and hides what follows.
        {{{"LC_NUMERIC", "C"}, {"LANG", "de_DE"}}, {Kind::C, "C", "LC_NUMERIC"}},
        {{{"LC_ALL", "POSIX"}, {"LC_NUMERIC", "de_DE"}}, {Kind::C, "POSIX", "LC_ALL"}},
        {{{"LC_ALL", "C.UTF-8"}, {"LANG", "de_DE"}}, {Kind::C, "C.UTF-8", "LC_ALL"}},
        // C in LANG is the bare machine's default, not the player's choice.
        {{{"LANG", "C.UTF-8"}}, {}},
        {{{"LANG", "POSIX"}, {"LANGUAGE", "de"}}, {}},
        // The interface's variables say nothing of numbers.
        {{{"LANGUAGE", "uk:en"}, {"LC_MESSAGES", "de_DE"}, {"LC_TIME", "fr_FR"}}, {}},
    };
    for (const auto& [vars, expected] : cases) {
        const NumberLocale got = numberLocaleFromEnvironment(test::lookupIn(vars));
        EXPECT_EQ(got.kind, expected.kind) << test::described(vars);
        EXPECT_EQ(got.name, expected.name) << test::described(vars);
        EXPECT_EQ(got.source, expected.source) << test::described(vars);
    }
    EXPECT_EQ(numberLocaleFromEnvironment(EnvLookup()).kind, Kind::Unset);
}

// As a run without a language option decides: both from the same environment.
std::string separatorIn(const Environment& vars) {
    const EnvLookup env = test::lookupIn(vars);
    return decimalSeparatorFor(numberLocaleFromEnvironment(env), detectSystemLanguage(env));
}

TEST(NumberLocale, TheSeparatorFollowsTheNumberSettingsAndElseTheLanguageList) {
    const std::pair<Environment, const char*> cases[] = {
        {{{"LANG", "es_ES.UTF-8"}}, ","},
        {{{"LANG", "it_IT.UTF-8"}}, ","},
        {{{"LANG", "pt_BR.UTF-8"}}, ","},
        {{{"LANG", "de_DE.UTF-8"}}, ","},
        {{{"LANG", "ru_RU.UTF-8"}}, ","},
        {{{"LANG", "fr_FR.UTF-8"}}, ","},
        {{{"LANG", "en_US.UTF-8"}}, "."},
        {{{"LANG", "en_GB.UTF-8"}}, "."},
        {{{"LANG", "ja_JP.UTF-8"}}, "."},
        {{{"LANG", "ko_KR.UTF-8"}}, "."},
        // The interface reads Ukrainian; numbers follow the locale.
        {{{"LANGUAGE", "uk:en"}, {"LANG", "en_US.UTF-8"}}, "."},
        {{{"LANGUAGE", "en"}, {"LANG", "de_DE.UTF-8"}}, ","},
        // LC_ALL beats LC_NUMERIC beats LANG.
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_NUMERIC", "en_US.UTF-8"}, {"LANG", "en_US.UTF-8"}}, ","},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "."},
        {{{"LC_NUMERIC", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, ","},
        {{{"LC_NUMERIC", "en_US.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "."},
        {{{"LC_NUMERIC", "C"}, {"LANG", "de_DE.UTF-8"}}, "."},
        {{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de"}}, "."},
        // No number settings: the language list.
        {{}, "."},
        {{{"LANGUAGE", "ru"}}, ","},
        {{{"LANGUAGE", "ja:de"}, {"LANG", "C.UTF-8"}}, "."},
        {{{"LANGUAGE", "pl:en"}, {"LANG", "POSIX"}}, ","},
        {{{"LC_MESSAGES", "fr_FR.UTF-8"}}, ","},
        // A locale the culture data does not know: the language list, then ".".
        {{{"LANG", "xx_YY.UTF-8"}, {"LANGUAGE", "de"}}, ","},
        {{{"LANG", "xx_YY.UTF-8"}}, "."},
    };
    for (const auto& [vars, expected] : cases)
        EXPECT_EQ(separatorIn(vars), expected) << test::described(vars);
}

TEST(NumberLocale, AnUnknownLocaleIsReportedWithWhereItCameFrom) {
    struct Case {
        NumberLocale locale;
        const char* language;
        const char* separator;
        const char* warning; // null: none
    };
    const Case cases[] = {
        {{Kind::Named, "english", "LC_NUMERIC"},
         "de",
         ",",
         "LOCALE: LC_NUMERIC names \"english\", which the culture data does not know; numbers "
         "are written with \",\" as the language \"de\" writes them"},
        {{Kind::Named, "xx_YY", "LANG"},
         "",
         ".",
         "LOCALE: LANG names \"xx_YY\", which the culture data does not know; numbers are "
         "written with \".\""},
        {{Kind::Named, "de_DE", "LANG"}, "en", ",", nullptr},
        {{Kind::C, "C", "LC_ALL"}, "de", ".", nullptr},
        {{}, "ko", ".", nullptr},
        {{}, "zz", ".", nullptr},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        EXPECT_EQ(decimalSeparatorFor(c.locale, c.language,
                                      [&](const std::string& line) { warnings.push_back(line); }),
                  c.separator)
            << c.locale.name;
        EXPECT_EQ(warnings,
                  c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{})
            << c.locale.name;
    }
}

// What a game's scripts are handed: the device's own locale where a backend supplies one (a
// phone's), else the environment's; an unknown one said in the log.
TEST(NumberLocale, TheGameHandsItsScriptsTheSeparatorOfTheDevicesSettings) {
    struct Case {
        std::optional<NumberLocale> device;
        Environment vars;
        const char* separator;
        bool warned;
    };
    const Case cases[] = {
        {std::nullopt, {{"LANG", "de_DE.UTF-8"}}, ",", false},
        {NumberLocale{Kind::Named, "de_DE", "the device"}, {{"LANG", "en_US.UTF-8"}}, ",", false},
        {NumberLocale{Kind::Named, "en_US", "the device"}, {{"LC_ALL", "de_DE.UTF-8"}}, ".", false},
        {std::nullopt, {{"LANG", "xx_YY"}, {"LANGUAGE", "ru"}}, ",", true},
    };
    for (const Case& c : cases) {
        GameOptions options;
        options.assets = HF_ASSETS_DIR;
        options.memoryPrefs = true;
        options.environment = test::lookupIn(c.vars);
        options.numberLocale = c.device;
        Game game(hollowfield(), std::move(options));
        EXPECT_EQ(decimalSeparator(game.engine()), c.separator) << test::described(c.vars);
        const auto lines = game.engine().log().all();
        EXPECT_EQ(std::any_of(lines.begin(), lines.end(),
                              [](const std::string& l) { return l.starts_with("LOCALE: "); }),
                  c.warned)
            << test::described(c.vars);
    }
    EXPECT_EQ(decimalSeparator(Engine()), ".") << "an engine given no conventions";
}

TEST(CultureData, KnowsALocaleByAnyOfItsSpellingsAndNothingElse) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"de_DE.UTF-8", ","},
        {"de_DE@euro", ","},
        {"pt-BR", ","},
        {"de_AT", ","},
        {"es_XX", ","}, // a territory the tables lack: the language's way
        {"de_CH", "."},
        {"es_MX", "."},
        {"iw_IL", "."}, // an old code for Hebrew
        {"fil_PH", "."},
        {"ast_ES", ","},
        {"ar_EG", "."}, // with the Latin digits the game draws
        {"xx_YY", std::nullopt},
        {"english", std::nullopt},
        {"C", std::nullopt},
        {"", std::nullopt},
        {"\xff\xfe", std::nullopt},
        {"@@@", std::nullopt},
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(cultureDecimalSeparator(locale), expected) << '"' << locale << '"';
    EXPECT_EQ(cultureDecimalSeparator(std::string(5000, 'd')), std::nullopt);
}

// ICU answers for its default locale (which it takes from the environment) when it lacks one:
// the answer must not depend on the process the game runs in.
TEST(CultureData, AnUnknownLocaleIsNotAnsweredForTheProcesssDefaultLocale) {
    const std::string saved = uloc_getDefault();
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault("de_DE", &status);
    ASSERT_TRUE(U_SUCCESS(status));
    EXPECT_EQ(cultureDecimalSeparator("xx_YY"), std::nullopt);
    EXPECT_EQ(cultureDecimalSeparator("zz"), std::nullopt);
    EXPECT_EQ(cultureDecimalSeparator("en_US"), ".");
    uloc_setDefault(saved.c_str(), &status);
}

} // namespace
} // namespace hf
