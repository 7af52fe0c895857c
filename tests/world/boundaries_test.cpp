/*
 * Walks a player through a boundary trigger and over two basement floors, checking how the
 * boundary's notice fades and when a whole floor is swapped for its broken one. The boundary tests
 * call walkIn before walkOut, because walkOut watches for a fade to start, and framesUntilFaded
 * then counts on from the frame where walkOut stopped. The fade is read both from the script's own
 * alpha and from the notice.
 */
#include "props_range.h"

#include "world/exit_to_zone.h"

#include <gtest/gtest.h>

namespace hf::testing {
namespace {

// The boundary's trigger spans 5.5..6.5 ahead of the player.
struct BoundaryTest : ::testing::Test {
    PropsRange range;
    exitToZone* zone = nullptr;

    void SetUp() override {
        range.frames(10);
        zone = &range.script<exitToZone>("boundary");
    }
    float z() { return range.along(); }
    void walkIn() {
        range.walkUntil("0 1", [&] { return z() > 5.6f; });
    }
    // Walks back until the notice starts a fade: its alpha drops, or jumps back up when a fade
    // is already running. Returns false if it never does.
    bool walkOut() {
        float last = range.noticeAlpha();
        bool left = false;
        range.play("joystick 0 -1");
        for (int i = 0; i < 120 && !left; ++i) {
            range.frames(1);
            const float now = range.noticeAlpha();
            // The exact test against 1 keeps a fade already under way from passing for a new exit:
            // 0.60 to 0.58 is ignored, while 1 to 0.98 or 0.60 to 0.98 counts.
            left = (last == 1.0f && now < 1.0f) || now > last;
            last = now;
        }
        range.play("joystick off");
        return left;
    }
    int framesUntilFaded(int limit) {
        for (int f = 1; f <= limit; ++f) {
            range.frames(1);
            // A step may carry the alpha past zero, so below zero also counts as faded.
            if (zone->a <= 0) return f;
        }
        // Fails the callers' lower bounds, so a fade that never ends cannot pass for a short one.
        return -1;
    }
};

TEST_F(BoundaryTest, NoticeShowsInsideAndFadesInOneSecondAfterLeaving) {
    EXPECT_EQ(range.noticeAlpha(), 0.0f);
    walkIn();
    EXPECT_EQ(zone->a, 1.0f);
    EXPECT_EQ(range.noticeAlpha(), 1.0f);
    range.frames(60);
    EXPECT_EQ(range.noticeAlpha(), 1.0f) << "stays while the player is inside";

    ASSERT_TRUE(walkOut());
    EXPECT_LT(range.noticeAlpha(), 1.0f) << "the first step is taken in the frame of leaving";
    const Color c = range.object("exitNotice").get<Text>()->color;
    EXPECT_EQ(c.r, 255.0f);
    EXPECT_EQ(c.a, zone->a);
    // The frame of leaving has already taken one step inside walkOut and is not in this count.
    const int frames = framesUntilFaded(90);
    EXPECT_GE(frames, 57);
    EXPECT_LE(frames, 60);
    EXPECT_LE(range.noticeAlpha(), 0.0f);
    // The fade ended with its routine: nothing changes the notice any more.
    const float end = zone->a;
    range.frames(30);
    EXPECT_EQ(zone->a, end);
}

TEST_F(BoundaryTest, LeavingTwiceWithinASecondFadesTwiceAsFast) {
    walkIn();
    ASSERT_TRUE(walkOut());
    walkIn();
    EXPECT_LT(range.noticeAlpha(), 1.0f) << "entering during the fade does not stop it";
    ASSERT_TRUE(walkOut());
    const int frames = framesUntilFaded(90);
    // Two fades now lower the same alpha, so the count is about half the 57 to 60 frames of a
    // single one.
    EXPECT_GE(frames, 27);
    EXPECT_LE(frames, 31);
}

TEST_F(BoundaryTest, ARunningFadeEmptiesTheNoticeWhileThePlayerIsBackInside) {
    walkIn();
    ASSERT_TRUE(walkOut());
    walkIn();
    range.frames(60);
    // Shows that the notice emptied with the player still past the trigger's near edge, not
    // through another exit.
    EXPECT_GT(z(), 5.5f);
    EXPECT_LE(range.noticeAlpha(), 0.0f);
}

TEST_F(BoundaryTest, PauseHoldsTheFade) {
    walkIn();
    ASSERT_TRUE(walkOut());
    range.frames(10);
    range.engine().time().timeScale = 0;
    const float held = zone->a;
    range.frames(60);
    EXPECT_EQ(zone->a, held);
    range.engine().time().timeScale = 1;
    EXPECT_GT(framesUntilFaded(60), 0);
}

TEST(BasementFloor, AnArmedFloorBreaksUnderThePlayerForGood) {
    PropsRange range;
    range.frames(10);
    EXPECT_TRUE(range.active("pol"));
    EXPECT_FALSE(range.active("pol_dirka"));
    auto z = [&] { return range.along(); };
    range.walkUntil("0 -1", [&] { return z() < -4.5f; });
    EXPECT_FALSE(range.active("pol"));
    EXPECT_TRUE(range.active("pol_dirka"));
    // Out and back in: it stays broken.
    range.walkUntil("0 1", [&] { return z() > -2.0f; });
    range.walkUntil("0 -1", [&] { return z() < -4.5f; });
    EXPECT_FALSE(range.active("pol"));
    EXPECT_TRUE(range.active("pol_dirka"));
}

TEST(BasementFloor, AFloorThatIsNotArmedNeverBreaks) {
    PropsRange range;
    range.frames(10);
    auto x = [&] { return range.side(); };
    range.walkUntil("1 0", [&] { return x() > 5.0f; });
    // Without having reached the second floor, finding it whole would prove nothing.
    ASSERT_GT(x(), 5.0f);
    range.frames(30);
    EXPECT_TRUE(range.active("pol1"));
    EXPECT_FALSE(range.active("pol_dirka1"));
    EXPECT_TRUE(range.active("pol")) << "the armed floor is elsewhere";
}

} // namespace
} // namespace hf::testing
