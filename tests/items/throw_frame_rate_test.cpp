// A thrown item flies the same at 60 and at 300 frames a second: the push is thirteen pushes of
// 0.8 along the anchor's forward direction, whatever the frame rate (at 300 it was once 61).
#include "items_range.h"

#include <string>

namespace hf::testing {
namespace {

struct Throw {
    float speed;   // along the level throw direction, before the key lands
    float reach;   // where it comes to rest, along the same direction from the anchor
    float dropped; // how far the anchor's forward direction points along the level
};

Throw throwTheKeyAt(int rate, const char* drop) {
    ItemsRange range;
    range.setFrameTime(1.0 / rate);
    range.playSeconds(5.0 / 60);
    range.play("tap keyTake\nwait " + std::to_string(range.framesIn(2.0)));
    const glm::vec3 forward = range.transformOf("carry").forward();
    const glm::vec3 level = glm::normalize(glm::vec3(forward.x, 0, forward.z));
    const glm::vec3 from = range.transformOf("key").position();
    range.play(std::string(drop) + "\nwait 1");
    range.playSeconds(0.4);
    EXPECT_FALSE(range.readonlyFlag("key", "podborKey", "puls")) << rate << " fps";
    Throw t;
    t.speed = glm::dot(range.body("key").velocity(), level);
    t.dropped = glm::length(glm::vec2(forward.x, forward.z));
    range.playSeconds(4.0);
    t.reach = glm::dot(range.transformOf("key").position() - from, level);
    return t;
}

TEST(ThrowAtFrameRate, TheKeyFliesAsFastAndAsFarAt60And300FramesASecond) {
    for (const char* drop : {"tap keyDrop", "press e"}) {
        const Throw at60 = throwTheKeyAt(60, drop);
        EXPECT_NEAR(at60.speed, 0.8f * 13 * at60.dropped, 0.05f) << drop;
        for (int rate : {120, 300}) {
            const Throw t = throwTheKeyAt(rate, drop);
            EXPECT_NEAR(t.speed, at60.speed, 0.03f * at60.speed) << drop << " at " << rate;
            EXPECT_NEAR(t.reach, at60.reach, 0.05f * at60.reach) << drop << " at " << rate;
        }
    }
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
    const glm::vec3 forward = range.transformOf("carry").forward();
    const float level = glm::length(glm::vec2(forward.x, forward.z));
    const glm::vec3 v = range.body("key").velocity();
    EXPECT_NEAR(glm::dot(glm::vec2(v.x, v.z), glm::vec2(forward.x, forward.z)) / level,
                0.8f * 13 * level, 0.05f);
}

} // namespace
} // namespace hf::testing
