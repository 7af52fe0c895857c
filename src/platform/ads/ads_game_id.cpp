#include "platform/ads/ads_game_id.h"

#include <algorithm>

namespace hf {

bool isValidAdsGameId(std::string_view id) {
    // Plain ASCII digits only: std::isdigit would depend on the locale.
    return id.size() == 7 &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace hf
