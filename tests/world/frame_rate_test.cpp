// The world's eases play the same at any frame rate: a door swings as far and the scare turns the
// view as far in the same game time. Both once closed dt x their rate of the gap each frame, which
// is slower at high rates and all of it in a stall.
#include "locks_range.h"
#include "props_range.h"
#include "scenarios/frame_rates.h"

#include "player/crimmer_script.h"

#include <cmath>

namespace hf::testing {
namespace {

// How far the free door is from open half a second after the frame that tapped it, in degrees.
float doorGapHalfASecondAfterTheTap(const Rate& rate) {
    LocksRange range;
    range.standAtFreeDoor();
    range.setFrameTime(1.0 / rate.framesASecond);
    range.play("tap freeDoorButton\nwait 1"); // the tap comes before that frame's swing
    playFor(range, rate, 0.5 - 1.0 / rate.framesASecond);
    EXPECT_TRUE(range.doorOpen("freeDoor")) << rate.name;
    return yawGap(range.yaw("freeDoor"), 90.0f);
}

TEST(DoorAtFrameRate, TheDoorSwingsAsFarAtAnyFrameRate) {
    const float at60 = doorGapHalfASecondAfterTheTap(kAt60);
    EXPECT_GT(at60, 1.0f); // still on its way
    for (const Rate& rate : kRates)
        EXPECT_NEAR(doorGapHalfASecondAfterTheTap(rate), at60, 0.01f * at60) << rate.name;
}

// The angle, in degrees, between where the player's view points and the clown, half a second
// after the siren set off the scare. The clown hangs high behind the player, a wide turn.
float viewGapHalfASecondIntoTheScare(const Rate& rate) {
    PropsRange range;
    range.frames(30);
    range.script<crimmer_script>("player").screamer = true;
    playFor(range, rate, 0.5);
    const Transform& body = range.transformOf("player");
    return degreesBetween(body.forward(), range.transformOf("clown").position() - body.position());
}

TEST(ScareAtFrameRate, TheViewTurnsAsFarAtAnyFrameRate) {
    const float at60 = viewGapHalfASecondIntoTheScare(kAt60);
    EXPECT_GT(at60, 0.1f); // still on its way
    for (const Rate& rate : kRates)
        EXPECT_NEAR(viewGapHalfASecondIntoTheScare(rate), at60, 0.01f * at60) << rate.name;
}

} // namespace
} // namespace hf::testing
