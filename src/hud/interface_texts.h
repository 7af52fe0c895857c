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

// The level's slots, named as the level's interface script names them, in its order. The
// loading caption is written through `loading1`, which by then shows `loading2`'s text.
struct LevelTexts {
    std::string_view textPause;
    std::string_view continuePlay;
    std::string_view settings;
    std::string_view settings2;
    std::string_view Exit;
    std::string_view SpeedSens;
    std::string_view Back;
    std::string_view exitToZone;
    std::string_view pizza;
    std::string_view hantzanyato;
    std::string_view Death;
    std::string_view Restart;
    std::string_view Exit3;
    std::string_view glava1;
    std::string_view restart;
    std::string_view loading2;
    std::string_view pravilo;
    std::string_view naidite;
    std::string_view continue1;
    std::string_view posmotrite;
    std::string_view Yes;
    std::string_view No;
};

const LevelTexts& levelTexts(TextSet set);

} // namespace hf
