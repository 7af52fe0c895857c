#include "game/hollowfield.h"
#include "map/mapp.h"
#include "platform/ads/local_ads.h"
#include "platform/app/advert_placeholder.h"
#include "platform/app/frame_loop.h"
#include "platform/app/game.h"
#include "platform/app/platform_backend.h"
#include "platform/app/presenter.h"
#include "platform/app/scripted_player.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hf {
namespace {

using Calls = std::vector<std::string>;

// A window whose events the test writes: `feed` puts this poll's events into the input it is
// given (the game's, or the advert's while one covers the game).
struct FeedPlatform final : PlatformBackend {
    std::function<void(Input&)> feed;
    Poll pollInput(Input& input, float) override {
        if (feed) std::exchange(feed, nullptr)(input);
        return {};
    }
    glm::ivec2 drawableSize() const override { return {1280, 720}; }
    void present() override {}
};

struct NamedPresenter final : Presenter {
    Calls& calls;
    std::string name;
    NamedPresenter(Calls& c, std::string n) : calls(c), name(std::move(n)) {}
    void render(glm::ivec2) override { calls.push_back(name); }
    bool saveScreenshot(const std::filesystem::path&, std::string&) override { return true; }
    void setOverlayLines(std::vector<std::string>) override {}
};

// The map range in a window, with the in-process adverts on a clock the test turns.
struct AdvertFramesTest : ::testing::Test {
    double now = 0.0;
    LocalAds* ads = nullptr;
    Game game{hollowfield(), [this] {
                  GameOptions o;
                  o.assets = HF_ASSETS_DIR;
                  o.memoryPrefs = true;
                  auto local =
                      std::make_unique<LocalAds>([this] { return now; }, [](const std::string&) {});
                  ads = local.get();
                  o.ads = std::move(local);
                  return o;
              }()};
    Calls calls;
    FeedPlatform platform;
    NamedPresenter gamePresenter{calls, "game"};
    NamedPresenter advertPresenter{calls, "advert"};
    AdvertPlaceholder placeholder;
    std::optional<ScriptedPlayer> player;
    std::optional<FrameLoop> loop;

    void start(const std::string& input) {
        std::vector<std::string> errors;
        ASSERT_TRUE(game.engine().loadScene("map range", errors));
        player.emplace(game, std::get<InputScript>(InputScript::parse(input)), 1.0 / 60);
        FrameLoopSettings settings;
        settings.fixedDt = 1.0 / 60;
        settings.advert = ads;
        settings.advertPlaceholder = &placeholder;
        settings.advertPresenter = &advertPresenter;
        game.engine().time().targetFrameRate = 100000; // never waits on the clock
        loop.emplace(game.engine(), *player, platform, gamePresenter, settings);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(loop->runFrame());
    }
    Mapp& map() { return *game.engine().scene()->find("map")->get<Mapp>(); }
    long long engineFrames() { return game.engine().time().frameCount; }
};

TEST_F(AdvertFramesTest, AnAdvertSuspendsTheGameForItsFiveSecondsAndTheCloseControlResumesIt) {
    start("wait 2\ntap mapIcon1\nwait 2\ntap yesButton\nwait 60");
    frames(1); // the map starts the service at now = 0
    now = LocalAds::kLoadSeconds;
    frames(5);
    ASSERT_EQ(ads->showing(), "rewardedVideo");
    EXPECT_TRUE(map().AdsTrue);
    const long long frozenAt = engineFrames();
    const double gameTime = game.engine().time().time;
    const double realTime = game.engine().time().unscaledTime;
    calls.clear();

    // Five seconds of real time count down; no game frame runs, and input goes to the advert.
    for (int second = 5; second >= 1; --second) {
        frames(1);
        EXPECT_EQ(placeholder.countdownText(), std::to_string(second));
        EXPECT_FALSE(placeholder.closeShown());
        now += 1.0;
    }
    platform.feed = [](Input& in) {
        in.keyEvent("tab", true);
        in.keyEvent("tab", false);
    };
    frames(1);
    EXPECT_TRUE(placeholder.closeShown());
    EXPECT_EQ(placeholder.countdownText(), "");
    EXPECT_EQ(engineFrames(), frozenAt);
    EXPECT_EQ(game.engine().time().time, gameTime);
    EXPECT_EQ(game.engine().time().unscaledTime, realTime);
    EXPECT_EQ(calls, Calls(6, "advert"));
    EXPECT_TRUE(loop->covered());

    // A click beside the close control does nothing; one on it closes the advert.
    const Rect close = placeholder.closeRect();
    platform.feed = [&](Input& in) {
        in.pointerEvent({close.x - 20, close.y + close.height * 0.5f}, true);
        in.pointerEvent({close.x - 20, close.y + close.height * 0.5f}, false);
    };
    frames(1);
    EXPECT_TRUE(ads->advertShowing());
    platform.feed = [&](Input& in) {
        in.pointerEvent(close.center(), true);
        in.pointerEvent(close.center(), false);
    };
    frames(1);
    EXPECT_FALSE(ads->advertShowing());
    EXPECT_EQ(calls.back(), "game");
    EXPECT_EQ(engineFrames(), frozenAt);

    // The game goes on where it was: the map open, the tab pressed behind the advert unseen.
    frames(1);
    EXPECT_EQ(engineFrames(), frozenAt + 1);
    EXPECT_TRUE(game.engine().scene()->find("mapView")->activeInHierarchy());
    EXPECT_TRUE(map().sitPC);
    EXPECT_EQ(map().AdsCheck, 1);
}

TEST_F(AdvertFramesTest, EscapeClosesOnlyOnceTheFiveSecondsHavePassed) {
    start("wait 2\ntap mapIcon1\nwait 2\ntap yesButton\nwait 60");
    frames(1);
    now = LocalAds::kLoadSeconds;
    frames(6);
    ASSERT_TRUE(loop->covered());
    const long long frozenAt = engineFrames();
    auto escape = [](Input& in) {
        in.keyEvent("escape", true);
        in.keyEvent("escape", false);
    };
    now += LocalAds::kShowSeconds - 0.1;
    platform.feed = escape;
    frames(1);
    EXPECT_TRUE(ads->advertShowing());
    now += 0.1;
    platform.feed = escape;
    frames(2);
    EXPECT_FALSE(ads->advertShowing());
    EXPECT_EQ(engineFrames(), frozenAt + 1);
    // The escape that closed the advert never reaches the game (it would pause it).
    EXPECT_FALSE(game.engine().input().getKeyUp("escape"));
    EXPECT_FALSE(game.engine().input().getKeyDown("escape"));
}

TEST_F(AdvertFramesTest, AKeyHeldWhenTheAdvertCameIsLetGoOf) {
    start("wait 2\ntap mapIcon1\nwait 2\ntap yesButton\nwait 60");
    frames(1);
    now = LocalAds::kLoadSeconds;
    platform.feed = [](Input& in) { in.keyEvent("w", true); };
    frames(5);
    ASSERT_TRUE(game.engine().input().getKey("w"));
    frames(1);
    ASSERT_TRUE(loop->covered());
    now += LocalAds::kShowSeconds;
    platform.feed = [](Input& in) {
        in.keyEvent("escape", true);
        in.keyEvent("escape", false);
    };
    frames(2);
    EXPECT_FALSE(game.engine().input().getKey("w"));
}

} // namespace
} // namespace hf
