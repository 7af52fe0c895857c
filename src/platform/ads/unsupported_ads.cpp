/*
 * Answers every query with false and ignores the rest, so callers need no special case for such
 * platforms.
 */
#include "platform/ads/unsupported_ads.h"

namespace hf {

bool UnsupportedAds::isSupported() const { return false; }
void UnsupportedAds::initialize(const std::string&, bool) {}
bool UnsupportedAds::isReady(const std::string&) const { return false; }
bool UnsupportedAds::isReady() const { return false; }
void UnsupportedAds::show(const std::string&) {}

} // namespace hf
