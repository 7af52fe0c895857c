// Every word of the interfaces, by text set. The system language picks the set: nine languages
// are recognised, Ukrainian and Belarusian devices read the Russian texts, so seven sets result.
#pragma once

#include <optional>
#include <string_view>

namespace hf {

enum class TextSet { English, Russian, German, French, Polish, Japanese, Korean };

// The set for an ISO 639-1 language code, or nothing for a language outside the nine.
std::optional<TextSet> textSetFor(std::string_view languageCode);

// The main menu's slots, named as the menu script names them.
struct MenuTexts {
    std::string_view startgame;
    std::string_view setting;
    std::string_view Exit;
    std::string_view loading;
    std::string_view yest;
    std::string_view no; // the slot `not`
    std::string_view tochno;
};

const MenuTexts& menuTexts(TextSet set);

} // namespace hf
