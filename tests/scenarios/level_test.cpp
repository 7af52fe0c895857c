// The level "test 2" as a newcomer plays it: the intro, then walking about with the joystick and
// the keys while looking around, then a pause by key.
#include "session.h"

#include "platform/physics/character_controller.h"

#include <regex>

namespace hf::testing {
namespace {

// 17 s of intro at 60 frames a second, and the frame that hands over to the player.
constexpr int kIntroFrames = 1021;
// The rig's height above the ground when it stands on the flat farmstead.
constexpr double kStandingY = 1.52;

// Engine lines carry a subsystem prefix ("SCENE: ...", "ANIM: ..."): each one is a fault of the
// scene (a missing parameter, a refused component) or of the set-up. The game's own lines are
// plain words.
std::vector<std::string> engineLines(const std::vector<std::string>& lines) {
    static const std::regex prefix("^[A-Z]+: ");
    std::vector<std::string> found;
    for (const auto& line : lines)
        if (std::regex_search(line, prefix)) found.push_back(line);
    return found;
}

class Level : public ::testing::Test {
protected:
    void SetUp() override {
        s.open("test 2");
        s.frames(kIntroFrames);
        ASSERT_TRUE(dumpedActive(s.dump(), "player"));
    }
    glm::vec3 position() { return s.object("player").transform().position(); }

    Session s;
};

TEST_F(Level, TenSecondsOfWalkingKeepTheCursorHiddenThePlayerOnTheGroundAndTheLogClean) {
    const glm::vec3 start = position();
    EXPECT_NEAR(start.y, kStandingY, 1e-3);
    int framesWithCursor = 0;
    int framesOffTheGround = 0;
    double lowest = start.y;
    double highest = start.y;
    s.setAfterFrame([&] {
        if (s.engine().input().cursorVisible()) ++framesWithCursor;
        const double y = position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        if (!s.object("player").get<CharacterController>()->isGrounded()) ++framesOffTheGround;
    });
    // 5 s on the joystick, then 5 s on the keys while dragging the view round to the left.
    s.play("joystick 0.3 1\nwait 300\njoystick off\nhold w\nhold a\n"
           "drag -6 0\nwait 1\ndrag -6 0\nwait 1\ndrag -6 0\nwait 1\ndrag -6 0\nwait 297\n"
           "release a\nrelease w\n");
    s.setAfterFrame({});

    EXPECT_EQ(framesWithCursor, 0);
    EXPECT_EQ(framesOffTheGround, 0);
    EXPECT_NEAR(lowest, kStandingY, 0.02);
    EXPECT_NEAR(highest, kStandingY, 0.02);
    // A real walk: well away from the start, inside the fence.
    const glm::vec3 end = position();
    EXPECT_GT(glm::distance(glm::vec2(start.x, start.z), glm::vec2(end.x, end.z)), 15.0f);
    EXPECT_LT(std::abs(end.x), 88.0f);
    EXPECT_LT(std::abs(end.z), 84.0f);
    const auto faults = engineLines(s.engine().log().all());
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(Level, EscapeShowsTheCursorAndASecondEscapeHidesItAgain) {
    s.frames(2);
    EXPECT_FALSE(s.engine().input().cursorVisible());
    s.play("press escape\nwait 5");
    EXPECT_TRUE(dumpedActive(s.dump(), "pausePanel"));
    EXPECT_TRUE(s.engine().input().cursorVisible());
    s.play("press escape\nwait 5");
    EXPECT_FALSE(dumpedActive(s.dump(), "pausePanel"));
    EXPECT_FALSE(s.engine().input().cursorVisible());
    const auto faults = engineLines(s.engine().log().all());
    EXPECT_TRUE(faults.empty()) << faults.front();
}

} // namespace
} // namespace hf::testing
