/*
 * Looks an alignment name up in a fixed table by exact, case-sensitive comparison; a name outside
 * the table gives nothing, and the caller picks the fallback.
 */
#include "platform/text/detail/text_alignment.h"

#include <array>
#include <utility>

namespace hf {

std::optional<TextAlignment> parseAlignment(std::string_view name) {
    using H = TextAlignment::Horizontal;
    using V = TextAlignment::Vertical;
    // "left" and "middleLeft" give the same pair. Keep the count of 12 in step with the entries: a
    // spare slot would hold an empty name, which an empty string would match.
    static constexpr std::array<std::pair<std::string_view, TextAlignment>, 12> kNames{{
        {"upperLeft", {H::Left, V::Upper}},
        {"upperCenter", {H::Center, V::Upper}},
        {"upperRight", {H::Right, V::Upper}},
        {"middleLeft", {H::Left, V::Middle}},
        {"left", {H::Left, V::Middle}},
        {"center", {H::Center, V::Middle}},
        {"middleCenter", {H::Center, V::Middle}},
        {"middleRight", {H::Right, V::Middle}},
        {"right", {H::Right, V::Middle}},
        {"lowerLeft", {H::Left, V::Lower}},
        {"lowerCenter", {H::Center, V::Lower}},
        {"lowerRight", {H::Right, V::Lower}},
    }};
    for (const auto& [n, alignment] : kNames)
        if (n == name) return alignment;
    return std::nullopt;
}

} // namespace hf
