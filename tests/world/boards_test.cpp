// Prising the three boards off the gate with the crowbar, in every order, and the gate freed only
// once all three are off, driven through the input file.
#include "locks_range.h"

#include <array>

namespace hf::testing {
namespace {

float pushOf(const std::string& board) {
    return board == "board" ? 0.8f : board == "board1" ? 1.2f : 1.0f;
}
bool loose(LocksRange& range, const std::string& board) {
    const std::string type = board == "board" ? "Doski" : board == "board1" ? "Doski1" : "Doski2";
    return range.field(board, type, "opendoor").get<bool>();
}

class BoardOrder : public ::testing::TestWithParam<std::array<const char*, 3>> {};

TEST_P(BoardOrder, TheGateIsFreedOnlyOnceAllThreeAreOff) {
    const auto order = GetParam();
    LocksRange range;
    range.take("mont", "montTake");
    ASSERT_TRUE(range.script<Doski1>("board1").Montbool);
    auto& gate = range.script<openDoor>("boardedDoor");

    for (int i = 0; i < 3; ++i) {
        const std::string board = order[i];
        const Vec3 forward = range.object(board).transform().forward();
        range.standAtBoard(board);
        ASSERT_TRUE(loose(range, board)) << board;
        EXPECT_EQ(range.logCount("доска"), i + 1);
        EXPECT_FALSE(range.body(board).isKinematic());
        EXPECT_EQ(range.object(board).transform().parent(), nullptr);
        EXPECT_TRUE(range.audio(board).isPlaying());
        // Mass 1: the impulse leaves the board moving along its forward axis by its push factor.
        Vec3 v = range.body(board).velocity();
        EXPECT_NEAR(v.x, forward.x * pushOf(board), 1e-3f) << board;
        EXPECT_NEAR(v.z, forward.z * pushOf(board), 1e-3f) << board;
        if (i < 2) {
            range.frames(1);
            EXPECT_TRUE(gate.doskiOn) << "freed after " << i + 1 << " boards";
        }
    }
    range.frames(1);
    EXPECT_FALSE(gate.doskiOn);

    // The main board keeps writing the flag every frame once all three are off.
    gate.doskiOn = true;
    range.frames(1);
    EXPECT_FALSE(gate.doskiOn);

    range.play("tap boardedDoorButton\nwait 1");
    EXPECT_TRUE(range.doorOpen("boardedDoor"));
}

INSTANTIATE_TEST_SUITE_P(Orders,
                         BoardOrder,
                         ::testing::Values(std::array<const char*, 3>{"board", "board1", "board2"},
                                           std::array<const char*, 3>{"board2", "board1", "board"},
                                           std::array<const char*, 3>{"board1", "board", "board2"},
                                           std::array<const char*, 3>{"board1", "board2", "board"}),
                         [](const auto& info) {
                             return std::string(info.param[0]) + "_" + info.param[1] + "_" +
                                    info.param[2];
                         });

TEST(Board, WithoutTheCrowbarABoardOnlyWritesTheLogLine) {
    LocksRange range;
    range.standAtBoard("board1");
    EXPECT_EQ(range.logCount("доска"), 1);
    EXPECT_FALSE(loose(range, "board1"));
    EXPECT_TRUE(range.body("board1").isKinematic());
    EXPECT_EQ(range.object("board1").transform().parent(),
              &range.object("boardedDoor").transform());
    EXPECT_FALSE(range.audio("board1").isPlaying());
    range.play("tap boardedDoorButton\nwait 1");
    EXPECT_FALSE(range.doorOpen("boardedDoor"));
    EXPECT_EQ(range.audio("boardedDoor").oneShotCount(), 1u); // the locked rattle
}

TEST(Board, ItsSoundIsCutAfterASecondAndALaterEntryPushesItAgain) {
    LocksRange range;
    range.take("mont", "montTake");
    range.standAtBoard("board2");
    auto& sound = range.audio("board2");
    ASSERT_TRUE(sound.isPlaying());
    range.frames(50);
    EXPECT_FLOAT_EQ(sound.volume, 1.0f);
    range.frames(15);
    EXPECT_FLOAT_EQ(sound.volume, 0.0f);

    // No guard: back in reach, the loose board is pushed once more.
    auto& body = range.body("board2");
    body.setKinematic(true); // hold it where the probe can reach it again
    range.object("board2").transform().setPosition({33.0f, 1.5f, 35.9f});
    range.standAway();
    body.setKinematic(false);
    body.setVelocity(Vec3(0.0f));
    const Vec3 forward = range.object("board2").transform().forward();
    range.standAtBoard("board2");
    EXPECT_EQ(range.logCount("доска"), 2);
    EXPECT_NEAR(body.velocity().x, forward.x, 0.2f);
    EXPECT_NEAR(body.velocity().z, forward.z, 0.2f);
}

} // namespace
} // namespace hf::testing
