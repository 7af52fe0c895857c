/*
 * Checks easing that does not depend on the frame rate. easeShare turns a rate and a time into the
 * share of the remaining gap to close, and easeRotation turns one quaternion towards another by
 * the same two inputs. A frame of a sixtieth must give the plain product of rate and time exactly,
 * and other lengths must agree with the same time cut into other steps.
 */
#include "platform/core/ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace hf {
namespace {

constexpr float kSixtieth = 1.0f / 60.0f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// At 60 frames a second the game must be what it was, to the bit: dt x rate, clamped.
TEST(EaseShare, ASixtiethClosesExactlyRateTimesTheFrame) {
    // The last rate is there for the clamp: 120 / 60 is 2, which must come out as 1.
    for (const float rate :
         {0.5f, 1.0f, 2.5f, 3.0f, 5.0f, 7.3f, 10.0f, 33.3f, 59.9f, 60.0f, 120.0f})
        EXPECT_EQ(easeShare(rate, kSixtieth), std::clamp(kSixtieth * rate, 0.0f, 1.0f)) << rate;
}

// Whatever the frames, the same game time closes the same share.
TEST(EaseShare, FramesOfAnyLengthCompoundToTheSameShare) {
    struct Case {
        float frame;
        int frames;
    };
    for (const float rate : {3.0f, 5.0f, 10.0f}) {
        const float whole = easeShare(rate, 0.5f);
        // Each case covers the same half second: 12 / 24, 15 / 30, 72 / 144 and 150 / 300 are all
        // 0.5.
        for (const Case c : {Case{1.0f / 24, 12}, Case{1.0f / 30, 15}, Case{1.0f / 144, 72},
                             Case{1.0f / 300, 150}, Case{0.5f, 1}}) {
            double kept = 1.0;
            // Shares do not add up, but what they leave multiplies: two frames that close half
            // each leave 0.25, so together they close 0.75.
            for (int i = 0; i < c.frames; ++i) kept *= 1.0 - easeShare(rate, c.frame);
            EXPECT_NEAR(1.0 - kept, whole, 1e-5) << rate << " in frames of " << c.frame;
        }
    }
}

TEST(EaseShare, EdgesCloseNothingOrArrive) {
    struct Case {
        float rate;
        float seconds;
        float share;
    };
    // A NaN on either side closes nothing, so it cannot spread into the eased value. A rate of 60
    // closes the whole gap in a sixtieth, and is expected to arrive even within a millisecond.
    for (const Case c :
         {Case{5, 0, 0}, Case{5, -1, 0}, Case{5, kNaN, 0}, Case{0, 1, 0}, Case{-5, 1, 0},
          Case{kNaN, 1, 0}, Case{60, 0.001f, 1}, Case{kInfinity, 0.001f, 1}, Case{5, kInfinity, 1}})
        EXPECT_EQ(easeShare(c.rate, c.seconds), c.share) << c.rate << " over " << c.seconds;
}

// The dot product is the cosine of half the angle: 0.7071 gives 45 degrees, doubled to 90. q and
// -q are the same rotation, hence the abs; rounding can lift the dot above 1, where acos gives
// NaN, hence the min.
float angleBetween(const Quat& a, const Quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(std::abs(dot(a, b)), 1.0f)));
}

const Quat kFrom = angleAxis(0, kWorldUp);
const Quat kTo = lookRotation(Vec3(-1, 2, -1)); // behind and above: a wide turn

TEST(EaseRotation, ASixtiethIsOneNormalisedLerpAsBefore) {
    const Quat turned = easeRotation(kFrom, kTo, 10, kSixtieth);
    const Quat before = nlerp(kFrom, kTo, kSixtieth * 10);
    EXPECT_EQ(turned.w, before.w);
    EXPECT_EQ(turned.x, before.x);
    EXPECT_EQ(turned.y, before.y);
    EXPECT_EQ(turned.z, before.z);
}

// A stall turns as the sixtieths it stands for would have, where one big step would come out ahead.
TEST(EaseRotation, AStallTurnsAsItsSixtiethsWould) {
    Quat bySixtieths = kFrom;
    for (int i = 0; i < 20; ++i) bySixtieths = easeRotation(bySixtieths, kTo, 10, kSixtieth);
    const Quat stalled = easeRotation(kFrom, kTo, 10, 1.0f / 3);
    const float left = angleBetween(bySixtieths, kTo);
    // Some of the turn must remain, or the relative comparison below would say nothing.
    ASSERT_GT(left, 1.0f);
    EXPECT_NEAR(angleBetween(stalled, kTo), left, 1e-3f * left);
    // One lerp by the compounded share leaves less than 90% of that angle, so this test can tell
    // the two methods apart.
    EXPECT_LT(angleBetween(nlerp(kFrom, kTo, easeShare(10, 1.0f / 3)), kTo), 0.9f * left);
}

TEST(EaseRotation, NoTimeStaysAndEndlessTimeArrives) {
    for (const float seconds : {0.0f, -1.0f, kNaN})
        EXPECT_EQ(easeRotation(kFrom, kTo, 10, seconds), kFrom) << seconds;
    // One float step below 1 in the dot product already reads as about 0.04 degrees, so within
    // 0.01 the dot has to round to 1.
    EXPECT_NEAR(angleBetween(easeRotation(kFrom, kTo, 10, kInfinity), kTo), 0.0f, 1e-2f);
    EXPECT_NEAR(angleBetween(easeRotation(kFrom, kTo, 10, 1e6f), kTo), 0.0f, 1e-2f);
}

} // namespace
} // namespace hf
