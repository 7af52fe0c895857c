// Where a text sits in its rectangle, read from the Text component's alignment string:
// "upperLeft", "upperCenter", "upperRight", "middleLeft", "center" (also "middleCenter"),
// "middleRight", "lowerLeft", "lowerCenter", "lowerRight", and the short "left" and "right"
// for the middle row.
#pragma once

#include <optional>
#include <string_view>

namespace hf {

struct TextAlignment {
    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Upper, Middle, Lower };
    Horizontal horizontal = Horizontal::Center;
    Vertical vertical = Vertical::Middle;
    friend bool operator==(const TextAlignment&, const TextAlignment&) = default;
};

// Nothing for a string that names no alignment.
std::optional<TextAlignment> parseAlignment(std::string_view name);

} // namespace hf
