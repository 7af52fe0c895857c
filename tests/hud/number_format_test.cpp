// The number beside the sensitivity slider, as each device's culture writes it.
#include "hud/number_format.h"

#include <gtest/gtest.h>

#include <tuple>

namespace hf {
namespace {

TEST(NumberFormat, ShortestDigitsWithTheLanguagesSeparator) {
    const std::tuple<float, const char*, const char*> cases[] = {
        {5.0f, "en", "5"},
        {2.5f, "de", "2,5"},
        {1.25f, "en", "1.25"},
        {1.25f, "fr", "1,25"},
        {0.1f, "ru", "0,1"},
        {7.3f, "ja", "7.3"},
        {2.5f, "uk", "2,5"},
        {2.5f, "be", "2,5"},
        {2.5f, "pl", "2,5"},
        {2.5f, "ko", "2.5"},
        {2.5f, "es", "2.5"},
        {2.5f, "", "2.5"},
        {10.0f, "pl", "10"},
        {-0.0f, "en", "0"},
        {0.0001f, "en", "0.0001"},
        {123456.5f, "de", "123456,5"},
        {3.3333333f, "en", "3.3333333"},
    };
    for (const auto& [value, language, expected] : cases)
        EXPECT_EQ(formatDecimal(value, language), expected)
            << value << " in \"" << language << "\"";
}

} // namespace
} // namespace hf
