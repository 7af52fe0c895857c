/*
 * Loads the seeded range, runs one frame and reads each enemy's starting state by field name.
 */
#include "enemies_range.h"

namespace hf::testing {
namespace {

TEST(EnemiesRange, LoadsWithBothEnemiesAtTheirPosts) {
    EnemiesRange range;
    range.frames(1);
    EXPECT_EQ(range.field("siren", "Ai_Sirenna", "Road"), 4);
    EXPECT_EQ(range.field("clown", "ai_clown", "startRun"), false);
}

} // namespace
} // namespace hf::testing
