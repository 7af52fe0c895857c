#pragma once

#include "platform/ads/ads_service.h"
#include "platform/ads/advert_screen.h"

#include <functional>
#include <string>

namespace hf {

// LocalAds: an advertising service inside the game itself, for trying the advert paths on a
// machine without a real one. It is supported; initialise takes a game identifier of seven decimal
// digits (anything else is refused with a line, and nothing is ever ready). The placements
// "video" and "rewardedVideo" (the default one is "video") are ready kLoadSeconds after
// initialise and again that long after each advert closes. An advert lasts kShowSeconds before its
// close control works. Time is real time from an injected clock, so tests can drive it.
class LocalAds final : public AdsService, public AdvertScreen {
public:
    using Clock = std::function<double()>;               // seconds, never going back
    using Say = std::function<void(const std::string&)>; // where its lines go

    static constexpr double kLoadSeconds = 3.0;
    static constexpr double kShowSeconds = 5.0;

    LocalAds(Clock clock, Say say);

    // The placement of the advert showing now ("" when none shows).
    const std::string& showing() const { return showing_; }

    bool isSupported() const override { return true; }
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placement) const override;
    bool isReady() const override;
    void show(const std::string& placement) override;

    bool advertShowing() const override { return !showing_.empty(); }
    double secondsUntilClosable() const override;
    bool closeAdvert() override;

private:
    Clock clock_;
    Say say_;
    bool initialized_ = false;
    double readyAt_ = 0.0;
    std::string showing_;
    double shownAt_ = 0.0;
};

} // namespace hf
