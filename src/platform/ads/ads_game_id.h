#pragma once

#include <string_view>

namespace hf {

// A game id for the advertising service is exactly seven decimal digits.
bool isValidAdsGameId(std::string_view id);

} // namespace hf
