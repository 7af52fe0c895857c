/*
 * Checks the rule for a game identifier and two ads services, one that offers nothing and one that
 * writes down its calls and answers as the test tells it to. No clock or window takes part:
 * readiness changes only through the setters and initialize.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/ads_game_id.h"
#include "platform/ads/recording_ads.h"
#include "platform/ads/unsupported_ads.h"

namespace hf {
namespace {

TEST(AdsGameId, IsExactlySevenDecimalDigits) {
    // Several refused strings are seven bytes long, so a length check alone would let them
    // through. One is two non-ASCII bytes and five digits; its literal is split because a hex
    // escape would otherwise take the following digits as its own.
    const std::pair<std::string_view, bool> cases[] = {
        {"1234567", true},
        {"0000000", true},
        {"123456", false},
        {"12345678", false},
        {"123456a", false},
        {"", false},
        {" 123456", false},
        {"123456 ", false},
        {"+123456", false},
        {"-123456", false},
        {"12345.6", false},
        {"\xd9\xa1"
         "23456",
         false},
        {std::string_view("123\0567", 7), false},
    };
    for (const auto& [id, valid] : cases)
        EXPECT_EQ(isValidAdsGameId(id), valid) << '"' << id << '"';
}

TEST(UnsupportedAds, NeverOffersAnAd) {
    std::unique_ptr<AdsService> ads = std::make_unique<UnsupportedAds>();
    EXPECT_FALSE(ads->isSupported());
    // The identifier is well formed, so the refusals below can't be put down to a bad one.
    ads->initialize("1234567", false);
    EXPECT_FALSE(ads->isReady());
    EXPECT_FALSE(ads->isReady("video"));
    ads->show("video");
}

TEST(RecordingAds, RecordsEveryCallInOrder) {
    RecordingAds ads;
    AdsService& service = ads;
    service.isSupported();
    service.initialize("1234567", false);
    service.isReady("video");
    service.isReady();
    service.show("video");
    service.initialize("7654321", true);
    // A call without a placement is recorded as the bare name, which keeps the two isReady forms
    // apart.
    EXPECT_EQ(ads.calls(),
              (std::vector<std::string>{"isSupported", "initialize 1234567 false", "isReady video",
                                        "isReady", "show video", "initialize 7654321 true"}));
    ads.clearCalls();
    EXPECT_TRUE(ads.calls().empty());
}

TEST(RecordingAds, IsReadyOnlyAfterInitializeAndWhenSupported) {
    RecordingAds ads;
    // Flags set before initialize are held back, not lost: they count after the initialize below
    // without being set again.
    ads.setReady("rewardedVideo", true);
    ads.setDefaultReady(true);
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    EXPECT_FALSE(ads.isReady());

    ads.initialize("1234567", true);
    EXPECT_TRUE(ads.isReady("rewardedVideo"));
    // A ready default doesn't make a named placement ready.
    EXPECT_FALSE(ads.isReady("video"));
    EXPECT_TRUE(ads.isReady());

    ads.setReady("rewardedVideo", false);
    ads.setDefaultReady(false);
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    EXPECT_FALSE(ads.isReady());

    ads.setReady("video", true);
    ads.setSupported(false);
    EXPECT_FALSE(ads.isSupported());
    EXPECT_FALSE(ads.isReady("video"));
}

} // namespace
} // namespace hf
