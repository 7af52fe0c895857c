/*
 * Picks the text set for a device's language by a linear search of a small constant table.
 */
#include "hud/interface_texts.h"

#include <array>
#include <utility>

namespace hf {

std::optional<TextSet> textSetFor(std::string_view code) {
    // The nine recognised languages, in the order the interfaces test them.
    static constexpr std::array<std::pair<std::string_view, TextSet>, 9> kLanguages{{
        {"ru", TextSet::Russian},
        {"en", TextSet::English},
        {"de", TextSet::German},
        {"ja", TextSet::Japanese},
        {"ko", TextSet::Korean},
        {"fr", TextSet::French},
        {"uk", TextSet::Russian},
        {"be", TextSet::Russian},
        {"pl", TextSet::Polish},
    }};
    // The match is exact and case-sensitive: "uk" gives Russian, but "EN" gives nothing. The
    // caller picks the fallback: menu keeps the scene's labels, pauseScript takes English.
    for (const auto& [language, set] : kLanguages)
        if (language == code) return set;
    return std::nullopt;
}

} // namespace hf
