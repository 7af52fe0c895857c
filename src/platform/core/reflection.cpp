/*
 * Turns numbers, ranges and member names into the form that dumps, load errors and scene files
 * use.
 */
#include "platform/core/reflection.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace hf {

double roundForDump(double value) {
    // Past 1e15 a double holds no decimals to round, and scaling it up could overflow.
    if (!std::isfinite(value) || std::abs(value) >= 1e15) return value;
    // For example, 1.234567 becomes 123456.7, rounds to 123457 and gives 1.23457.
    double r = std::round(value * 100000.0) / 100000.0;
    // -0.000001 rounds to -0.0, which compares equal to 0.0 and is replaced by the positive zero.
    return r == 0.0 ? 0.0 : r;
}

std::string fieldNumberText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string FieldRange::describe() const {
    constexpr float kNone = std::numeric_limits<float>::max();
    const auto number = fieldNumberText;
    if (aboveMin)
        return max == kNone ? "a number above " + number(min)
                            : "a number above " + number(min) + " and at most " + number(max);
    if (min == -kNone) return "a number of at most " + number(max);
    if (max == kNone) return "a number of at least " + number(min);
    return "a number from " + number(min) + " to " + number(max);
}

} // namespace hf

namespace hf::detail {

std::string_view sceneFieldName(std::string_view member) {
    // "open_" becomes "open"; a lone "_" is kept, so the name never becomes empty.
    if (member.size() > 1 && member.back() == '_') member.remove_suffix(1);
    return member;
}

} // namespace hf::detail
