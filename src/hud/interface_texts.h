// The interfaces' words, by text set. The system language picks the set: nine languages are
// recognised, Ukrainian and Belarusian devices read the Russian texts, so seven sets result. Each
// interface keeps a table of its texts (kLevelTexts, kMenuTexts), one row per text with its words
// in every set.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace hf {

enum class TextSet { English, Russian, German, French, Polish, Japanese, Korean };
inline constexpr std::array<TextSet, 7> kTextSets{
    TextSet::English, TextSet::Russian,  TextSet::German, TextSet::French,
    TextSet::Polish,  TextSet::Japanese, TextSet::Korean};

// The set for an ISO 639-1 language code, or nothing for a language outside the nine.
std::optional<TextSet> textSetFor(std::string_view languageCode);

// One text of an interface in every set.
struct Translations {
    std::string_view en, ru, de, fr, pl, ja, ko;

    constexpr std::string_view in(TextSet set) const {
        constexpr std::string_view Translations::*kBySet[] = {
            &Translations::en, &Translations::ru, &Translations::de, &Translations::fr,
            &Translations::pl, &Translations::ja, &Translations::ko};
        return this->*kBySet[static_cast<std::size_t>(set)];
    }
};

// Words that more than one row shows (the menu and the level, or two panels of the level), kept
// in one place.
inline constexpr Translations kSettingsWords{.en = "Settings",
                                             .ru = "Настройки",
                                             .de = "die Einstellungen",
                                             .fr = "Paramètres",
                                             .pl = "Ustawienia",
                                             .ja = "設定",
                                             .ko = "설정"};
inline constexpr Translations kExitWords{.en = "Exit",
                                         .ru = "Выход",
                                         .de = "Ausgang",
                                         .fr = "Sortir",
                                         .pl = "Zakończ",
                                         .ja = "出口",
                                         .ko = "출구"};
inline constexpr Translations kLoadingWords{.en = "Loading",
                                            .ru = "Загрузка",
                                            .de = "Wird geladen",
                                            .fr = "Chargement",
                                            .pl = "Ładowanie",
                                            .ja = "読み込み中",
                                            .ko = "로딩 중"};
inline constexpr Translations kContinueWords{.en = "Continue",
                                             .ru = "Продолжить",
                                             .de = "Fortsetzen",
                                             .fr = "Continuer",
                                             .pl = "Kontynuuj",
                                             .ja = "継続する",
                                             .ko = "계속하다"};

// A row of an interface's text table: the field of the interface's script whose Text shows it,
// and its words.
struct InterfaceText {
    std::string_view slot;
    Translations words;
};

// The row of `table` that `slot` names; a name that no row has does not compile.
template <std::size_t N>
consteval std::size_t rowOf(const std::array<InterfaceText, N>& table, std::string_view slot) {
    for (std::size_t row = 0; row < N; ++row)
        if (table[row].slot == slot) return row;
    throw "no row of the table shows this slot";
}

// Each slot named once and every text given in every set: what a table must hold to compile.
template <std::size_t N>
consteval bool wellFormed(const std::array<InterfaceText, N>& table) {
    for (std::size_t row = 0; row < N; ++row) {
        for (TextSet set : kTextSets)
            if (table[row].words.in(set).empty()) return false;
        for (std::size_t other = row + 1; other < N; ++other)
            if (table[other].slot == table[row].slot) return false;
    }
    return true;
}

} // namespace hf
