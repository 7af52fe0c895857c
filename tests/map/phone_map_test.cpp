/*
 * Plays scripted taps on the map range and reads what they did from the phone's animator, the two
 * control images, the player and the log. A script holds one step to a line, and a later play goes
 * on with the same range, so state carries over between calls.
 */
#include "map_range.h"

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "player/fps_controller.h"

#include <set>

namespace hf::testing {
namespace {

TEST(PhoneMap, ItsControlsRaiseAndLowerThePhoneAndTellThePlayer) {
    MapRange range;
    range.play("wait 1\ntap phoneRaise\nwait 1");
    auto& player = *range.object("player").get<FPScontroller>();
    auto& animator = *range.object("phone").get<Animator>();
    EXPECT_TRUE(animator.getBool("MapBool"));
    EXPECT_FALSE(range.object("phoneRaise").get<Image>()->enabled());
    EXPECT_TRUE(range.object("phoneLower").get<Image>()->enabled());
    EXPECT_EQ(player.mapActiv, 1.0f);

    range.play("tap phoneLower\nwait 1");
    EXPECT_FALSE(animator.getBool("MapBool"));
    EXPECT_TRUE(range.object("phoneRaise").get<Image>()->enabled());
    EXPECT_FALSE(range.object("phoneLower").get<Image>()->enabled());
    EXPECT_EQ(player.mapActiv, 2.0f);
    // The phone is its own thing: the map view stays as it was.
    EXPECT_FALSE(range.mapOpen());
}

TEST(PhoneMap, EachRaiseDrawsZeroToThreeAndLogsAtThree) {
    // The seed is fixed so that the forty draws repeat on each run and the check that all four
    // values turn up can't fail by chance.
    MapRange range(/*supported=*/true, /*seed=*/7);
    range.play("wait 1");
    std::set<int> seen;
    int threes = 0;
    for (int i = 0; i < 40; ++i) {
        range.play("tap phoneRaise\nwait 1\ntap phoneLower\nwait 1");
        const int r = range.phone().reclam;
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 3);
        seen.insert(r);
        // Adds 1 for a three and 0 for anything else, which gives the number of log lines expected
        // at the end.
        threes += r == 3;
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    const auto lines = range.engine().log().all();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "реклама"), threes);
}

} // namespace
} // namespace hf::testing
