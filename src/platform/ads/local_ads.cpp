/*
 * Plays out an advert's life by comparing clock readings, with no timer running between calls. A
 * valid initialize sets the first load time, show starts an advert once that has passed, and
 * closeAdvert ends it and begins the next load. A non-empty showing_ is what marks an advert as on
 * screen.
 */
#include "platform/ads/local_ads.h"

#include "platform/ads/ads_game_id.h"

#include <algorithm>

namespace hf {

namespace {

constexpr const char* kDefaultPlacement = "video";

bool isPlacement(const std::string& placement) {
    return placement == "video" || placement == "rewardedVideo";
}

// Outside text is echoed at most this long.
std::string cut(const std::string& text) {
    constexpr std::size_t kMaxEcho = 80;
    // The limit counts bytes: 80 pass unchanged, while 81 become the first 80 plus three dots.
    return text.size() <= kMaxEcho ? text : text.substr(0, kMaxEcho) + "...";
}

} // namespace

LocalAds::LocalAds(Clock clock, Say say) : clock_(std::move(clock)), say_(std::move(say)) {}

void LocalAds::initialize(const std::string& gameId, bool testMode) {
    // Later calls change nothing after a success, but a refused identifier leaves the flag false,
    // so a valid one can still follow.
    if (initialized_) return;
    if (!isValidAdsGameId(gameId)) {
        say_("ADS: the game identifier \"" + cut(gameId) +
             "\" is not seven decimal digits; the game runs without adverts");
        return;
    }
    initialized_ = true;
    readyAt_ = clock_() + kLoadSeconds;
    say_("ADS: local adverts for game " + gameId + (testMode ? " in test mode" : "") +
         ", ready in " + std::to_string(static_cast<int>(kLoadSeconds)) + " s");
}

bool LocalAds::isReady(const std::string& placement) const {
    return initialized_ && !advertShowing() && isPlacement(placement) && clock_() >= readyAt_;
}

bool LocalAds::isReady() const { return isReady(kDefaultPlacement); }

void LocalAds::show(const std::string& placement) {
    // Callers ask first; a show that finds nothing ready is a caller's fault, not a crash.
    if (!isReady(placement)) {
        say_("ADS: nothing of \"" + cut(placement) + "\" is ready to show");
        return;
    }
    // isReady() lets through only the two known placements, so this is never empty and
    // advertShowing() turns true.
    showing_ = placement;
    shownAt_ = clock_();
}

double LocalAds::secondsUntilClosable() const {
    if (!advertShowing()) return 0.0;
    // An advert shown at 10 s gives 3 at 12 s, and 0 from 15 s on.
    return std::max(0.0, shownAt_ + kShowSeconds - clock_());
}

bool LocalAds::closeAdvert() {
    if (!advertShowing() || secondsUntilClosable() > 0.0) return false;
    showing_.clear();
    readyAt_ = clock_() + kLoadSeconds; // the next advert loads
    return true;
}

} // namespace hf
