#include "hud/detail/number_format.h"

#include <array>
#include <charconv>
#include <cmath>

namespace hf {

std::string formatDecimal(float value, std::string_view decimalSeparator) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "∞" : "-∞");
    if (value == 0.0f) value = 0.0f; // drops the sign of -0
    // Fixed notation at the shortest precision that reads back exactly; a float needs at most
    // 39 integer digits and 45 decimals.
    std::array<char, 96> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    std::string text(buffer.data(), result.ptr);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

} // namespace hf
