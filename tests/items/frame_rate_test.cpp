// Carrying and throwing play the same at any frame rate. A thrown item gets thirteen pushes of 0.8
// along the anchor's forward direction, what it gave at 60 frames a second, spent over the fixed
// steps after the release; spent over frames, they once sent the key a fifth farther at 24 and 30
// frames a second than at 60 (and, before that, five times as fast at 300). A held item glides to
// the anchor as it does at 60 frames a second; it once closed dt x 5 of the gap each frame, which
// is slower at high rates and all of it in a stall.
#include "items_range.h"
#include "scenarios/frame_rates.h"

#include <string>

namespace hf::testing {
namespace {

struct Throw {
    float speed;   // along the level throw direction, before the key lands
    float reach;   // where it comes to rest, along the same direction from the anchor
    float dropped; // how far the anchor's forward direction points along the level
    bool resting;  // whether it had come to rest when `reach` was read
};

Throw throwTheKeyAt(const Rate& rate, const std::string& drop) {
    ItemsRange range;
    range.setFrameTime(1.0 / rate.framesASecond);
    range.playSeconds(1.0 / 6);
    range.play("tap keyTake\nwait " + std::to_string(range.framesIn(2.0)));
    const glm::vec3 forward = range.transformOf("carry").forward();
    const glm::vec3 level = glm::normalize(glm::vec3(forward.x, 0, forward.z));
    const glm::vec3 from = range.transformOf("key").position();
    range.play(drop + "\nwait 1");
    EXPECT_TRUE(range.readonlyFlag("key", "podborKey", "puls")) << rate.name;
    // The stall comes in the frame after the release, while the push goes on; by the end the
    // push is spent and the key still flies.
    playFor(range, rate, 0.45);
    EXPECT_FALSE(range.readonlyFlag("key", "podborKey", "puls")) << rate.name;
    Throw t;
    t.speed = glm::dot(range.body("key").velocity(), level);
    t.dropped = glm::length(glm::vec2(forward.x, forward.z));
    range.playSeconds(6.0);
    t.reach = glm::dot(range.transformOf("key").position() - from, level);
    t.resting = glm::length(range.body("key").velocity()) < 0.05f;
    return t;
}

TEST(ThrowAtFrameRate, TheKeyFliesAsFastAndLandsAsFarAtAnyFrameRate) {
    for (const char* drop : {"tap keyDrop", "press e"}) {
        const Throw at60 = throwTheKeyAt(kAt60, drop);
        EXPECT_NEAR(at60.speed, 0.8f * 13 * at60.dropped, 0.05f) << drop;
        EXPECT_GT(at60.reach, 5.0f) << drop;
        EXPECT_TRUE(at60.resting) << drop;
        for (const Rate& rate : kRates) {
            const Throw t = throwTheKeyAt(rate, drop);
            EXPECT_NEAR(t.speed, at60.speed, 0.03f * at60.speed) << drop << " at " << rate.name;
            EXPECT_NEAR(t.reach, at60.reach, 0.05f * at60.reach) << drop << " at " << rate.name;
            EXPECT_TRUE(t.resting) << drop << " at " << rate.name;
        }
    }
}

// How far the key is from the anchor half a second after the frame that took it.
float gapHalfASecondAfterTheTake(const Rate& rate) {
    ItemsRange range;
    range.setFrameTime(1.0 / rate.framesASecond);
    range.playSeconds(1.0 / 6);
    range.play("tap keyTake\nwait 1"); // the button takes it before that frame's glide
    playFor(range, rate, 0.5 - 1.0 / rate.framesASecond);
    EXPECT_TRUE(range.script<podborKey>("key").takeDrop) << rate.name;
    return glm::distance(range.transformOf("key").position(),
                         range.transformOf("carry").position());
}

TEST(GlideAtFrameRate, TheKeyComesAsCloseToTheAnchorAtAnyFrameRate) {
    const float at60 = gapHalfASecondAfterTheTake(kAt60);
    EXPECT_GT(at60, 0.05f); // still on its way
    for (const Rate& rate : kRates)
        EXPECT_NEAR(gapHalfASecondAfterTheTake(rate), at60, 0.01f * at60) << rate.name;
}

// A pause in the middle of a throw holds the push: no game time passes, so none of it is spent.
TEST(ThrowAtFrameRate, PausedTimeHoldsThePush) {
    ItemsRange range;
    range.play("wait 5\ntap keyTake\nwait 60\ntap keyDrop\nwait 3");
    range.engine().time().timeScale = 0.0f;
    range.frames(60);
    EXPECT_TRUE(range.readonlyFlag("key", "podborKey", "puls"));
    range.engine().time().timeScale = 1.0f;
    range.frames(20);
    EXPECT_FALSE(range.readonlyFlag("key", "podborKey", "puls"));
    EXPECT_NEAR(range.keySpeedAlongTheView(), range.wholePushAlongTheView(), 0.05f);
}

} // namespace
} // namespace hf::testing
