// Numbers as the device's culture writes them: the shortest digits that read back as the same
// float, with a decimal comma where the language uses one.
#pragma once

#include <string>
#include <string_view>

namespace hf {

// True for the languages (ISO 639-1) whose decimal separator is a comma.
bool usesDecimalComma(std::string_view languageCode);

// "5", "2,5" (de), "1.25" (en); never an exponent, never "-0".
std::string formatDecimal(float value, std::string_view languageCode);

} // namespace hf
