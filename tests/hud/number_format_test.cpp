// The number beside the sensitivity slider, with whichever separator the device's culture uses.
#include "hud/detail/number_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

namespace hf {
namespace {

TEST(NumberFormat, ShortestDigitsWithTheGivenSeparator) {
    const std::tuple<float, const char*, const char*> cases[] = {
        {5.0f, ".", "5"},
        {2.5f, ",", "2,5"},
        {1.25f, ".", "1.25"},
        {1.25f, ",", "1,25"},
        {0.1f, ",", "0,1"},
        {10.0f, ",", "10"},
        {-0.0f, ".", "0"},
        {-2.5f, ",", "-2,5"},
        {0.0001f, ".", "0.0001"},
        {123456.5f, ",", "123456,5"},
        {3.3333333f, ".", "3.3333333"},
        {2.5f, "\u066B", "2\u066B5"}, // a separator of more than one byte
        {std::numeric_limits<float>::infinity(), ",", "∞"},
        {std::numeric_limits<float>::quiet_NaN(), ",", "NaN"},
    };
    for (const auto& [value, separator, expected] : cases)
        EXPECT_EQ(formatDecimal(value, separator), expected)
            << value << " with \"" << separator << "\"";
}

} // namespace
} // namespace hf
