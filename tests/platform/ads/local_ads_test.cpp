/*
 * Drives the in-process adverts through their cycle: initialize, a loading delay, show, a minimum
 * showing time, close, and loading again. Time moves only when a test adds to the clock, so each
 * limit can be tried just before and right on it. Refusals are checked through the lines the
 * service says.
 */
#include "platform/ads/local_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hf {
namespace {

// A service on a clock the test turns by hand, with the lines it says.
struct LocalAdsTest : ::testing::Test {
    // The service reads this through its callback, so adding to it is all it takes to pass time.
    // It is declared before the service, as are the lines, and so outlives it.
    double now = 100.0;
    std::vector<std::string> lines;
    LocalAds ads{[this] { return now; }, [this](const std::string& l) { lines.push_back(l); }};
};

TEST_F(LocalAdsTest, ABadGameIdentifierIsRefusedAndNothingIsEverReady) {
    for (const char* id : {"123456", "12345678", "12a4567", "", " 1234567"}) {
        LocalAds service{[this] { return now; },
                         [this](const std::string& l) { lines.push_back(l); }};
        // Dropped so that the count below covers initialize alone.
        lines.clear();
        EXPECT_TRUE(service.isSupported());
        service.initialize(id, false);
        ASSERT_EQ(lines.size(), 1u) << id;
        EXPECT_NE(lines[0].find("is not seven decimal digits"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("without adverts"), std::string::npos) << lines[0];
        now += 60;
        EXPECT_FALSE(service.isReady("video")) << id;
        EXPECT_FALSE(service.isReady()) << id;
        service.show("video");
        EXPECT_FALSE(service.advertShowing()) << id;
    }
}

TEST_F(LocalAdsTest, PlacementsAreReadyOnlyAfterTheLoadingDelay) {
    EXPECT_FALSE(ads.isReady("video")) << "not initialised";
    ads.initialize("1234567", false);
    // First a hundredth of a second short of the delay, then on it: the limit itself counts as
    // loaded.
    now += LocalAds::kLoadSeconds - 0.01;
    EXPECT_FALSE(ads.isReady("video"));
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    now += 0.01;
    EXPECT_TRUE(ads.isReady("video"));
    EXPECT_TRUE(ads.isReady("rewardedVideo"));
    EXPECT_TRUE(ads.isReady()) << "the default placement";
    EXPECT_FALSE(ads.isReady("banner")) << "no such placement";
}

TEST_F(LocalAdsTest, AnAdvertClosesOnlyAfterItsFiveSecondsAndTheNextOneLoadsAgain) {
    ads.initialize("7654321", false);
    now += LocalAds::kLoadSeconds;
    ads.show("rewardedVideo");
    ASSERT_TRUE(ads.advertShowing());
    EXPECT_EQ(ads.showing(), "rewardedVideo");
    EXPECT_FALSE(ads.isReady("video")) << "one advert at a time";
    EXPECT_DOUBLE_EQ(ads.secondsUntilClosable(), LocalAds::kShowSeconds);

    now += LocalAds::kShowSeconds - 0.5;
    EXPECT_DOUBLE_EQ(ads.secondsUntilClosable(), 0.5);
    // A close that comes too early is refused and leaves the advert up.
    EXPECT_FALSE(ads.closeAdvert());
    EXPECT_TRUE(ads.advertShowing());

    now += 0.5;
    EXPECT_TRUE(ads.closeAdvert());
    EXPECT_FALSE(ads.advertShowing());
    EXPECT_FALSE(ads.closeAdvert()) << "nothing left to close";
    // Closing starts a new loading delay, so the other placement isn't ready at once either.
    EXPECT_FALSE(ads.isReady("video"));
    now += LocalAds::kLoadSeconds;
    EXPECT_TRUE(ads.isReady("video"));
}

TEST_F(LocalAdsTest, AShowWithNothingReadyIsALineAndShowsNothing) {
    ads.initialize("1234567", false);
    lines.clear();
    // No time has passed since initialize, so the placement is still loading.
    ads.show("video");
    EXPECT_FALSE(ads.advertShowing());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("nothing of \"video\" is ready"), std::string::npos) << lines[0];
}

} // namespace
} // namespace hf
