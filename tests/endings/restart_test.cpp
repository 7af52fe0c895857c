// Restart from the closing screen: the loading overlay with its six percentages over 2.5 s, the
// rewarded advert only when the service has its default placement ready, and the level loaded
// afresh by its own name either way.
#include "endings_range.h"

namespace hf::testing {
namespace {

struct Advert {
    const char* name;
    bool ready;
};
void PrintTo(const Advert& a, std::ostream* os) { *os << a.name; }

class Restart : public ::testing::TestWithParam<Advert> {};

TEST_P(Restart, ShowsTheLoadingThenReloadsTheLevelAfterTwoAndAHalfSeconds) {
    EndingsRange range;
    range.ads().initialize("1234567", false);
    range.ads().setDefaultReady(GetParam().ready);
    const glm::vec3 lying = range.object("canistra").transform().position();
    // One part in, then the lever.
    range.takeAt(along::kCanistra, "canistra");
    range.walkTo(along::kCar);
    ASSERT_EQ(range.theCar().end, 1);
    range.readyToPullTheLever();
    range.play("tap leverButton\nwait 1");
    range.seconds(7.5);
    ASSERT_TRUE(range.active("closingScreen"));
    range.ads().clearCalls();

    Scene* before = range.engine().scene();
    const long long tapped = range.frame() + 1;
    std::vector<std::pair<long long, std::string>> shown; // (frame from the tap, percentage)
    long long reloaded = -1;
    range.setAfterFrame([&] {
        if (range.engine().scene() != before) {
            if (reloaded < 0) reloaded = range.frame() - tapped;
            return;
        }
        const std::string& now = range.component<Text>("loadNumber").text;
        if (shown.empty() || shown.back().second != now)
            shown.emplace_back(range.frame() - tapped, now);
    });
    range.play("tap restartButton\nwait 1");
    EXPECT_TRUE(range.active("loading"));
    EXPECT_TRUE(range.component<Animator>("loading").getBool("startanim"));
    EXPECT_FALSE(range.active("endCanvas"));

    std::vector<std::string> expectedCalls{"isReady"};
    if (GetParam().ready) expectedCalls.push_back("show rewardedVideo");
    EXPECT_EQ(range.ads().calls(), expectedCalls);

    range.seconds(2.6);
    range.setAfterFrame({});
    // 0.6, 0.5, 0.3, 0.2 and 0.4 s apart; the last step (86%) comes with the reload at 2.5 s.
    const std::vector<std::pair<double, std::string>> expected{
        {0, "0%"}, {0.6, "8%"}, {1.1, "45%"}, {1.4, "46%"}, {1.6, "65%"}, {2.0, "74%"}};
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shown[i].second, expected[i].second);
        EXPECT_NEAR(static_cast<double>(shown[i].first), expected[i].first * 60, 1) << i;
    }
    EXPECT_NEAR(static_cast<double>(reloaded), 2.5 * 60, 1);

    // The level afresh: nothing installed, everything back in its place, play going on.
    EXPECT_EQ(range.engine().sceneManager().activeSceneName(), "endings range");
    EXPECT_EQ(range.theCar().end, 0);
    EXPECT_FALSE(range.generator().running());
    for (const char* part : {"canistra", "electro", "autokey", "canistra2"})
        EXPECT_TRUE(range.active(part)) << part;
    EXPECT_LT(glm::distance(range.object("canistra").transform().position(), lying), 0.01f);
    EXPECT_FALSE(range.item("canistra").takeDrop);
    for (const char* cross : {"carCross1", "carCross2", "carCross3", "generatorCross"})
        EXPECT_TRUE(range.imageShown(cross)) << cross;
    EXPECT_TRUE(range.active("player"));
    EXPECT_FALSE(range.active("cameraEnd"));
    EXPECT_FALSE(range.active("closingScreen"));
    EXPECT_FALSE(range.active("loading"));
    EXPECT_TRUE(range.active("endCanvas"));
    EXPECT_EQ(range.ads().calls(), expectedCalls) << "the new level asks for no advert";
    range.walkTo(along::kCanistra);
    EXPECT_TRUE(range.imageShown("canistraTake")) << "the player walks and takes again";
}

INSTANTIATE_TEST_SUITE_P(Closing,
                         Restart,
                         ::testing::Values(Advert{"AdvertReady", true},
                                           Advert{"NoAdvertReady", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hf::testing
