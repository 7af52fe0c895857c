// Numbers for the player: the shortest digits that read back as the same float, with the
// device's decimal separator (platform/core/number_conventions.h says which).
#pragma once

#include <string>
#include <string_view>

namespace hf {

// "5", "2,5" (","), "1.25" ("."); never an exponent, never "-0".
std::string formatDecimal(float value, std::string_view decimalSeparator);

} // namespace hf
