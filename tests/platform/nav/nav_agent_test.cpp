// Agents of the navigation range walking as the game drives them: round the obstacle, towards a
// pen no path enters, switched off and on, and with the game paused.
#include "nav_range.h"

#include "platform/nav/navigation_system.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace hf::testing {
namespace {

// The obstacle's footprint (12 x 1 about the origin), less a little of the agents' radius of 0.4
// that the mesh keeps clear of it.
bool insideObstacle(Vec3 p) { return std::abs(p.x) < 6.3f && std::abs(p.z) < 0.8f; }

TEST_F(NavRange, WalksRoundTheObstacleAndArrives) {
    const Vec3 goal = at("markerNorth");
    agent("walker").setDestination(goal);
    bool crossed = false;
    session.setAfterFrame([&] {
        const Vec3 p = at("walker");
        EXPECT_FALSE(insideObstacle(p)) << p.x << ", " << p.z;
        crossed = crossed || p.z > 0.0f;
    });
    session.playSeconds(12);
    EXPECT_TRUE(crossed);
    EXPECT_LT(flatDistance(at("walker"), goal), 0.3f);
    const nlohmann::json dumped = dumpedAgent(session.dump(), "walker");
    EXPECT_NEAR(dumped["fields"]["destination"][2].get<float>(), goal.z, 0.2f);
    EXPECT_NEAR(glm::length(agent("walker").velocity()), 0.0f, 0.05f);
}

TEST_F(NavRange, ADestinationRenewedEveryFrameIsFollowedRoundTheObstacle) {
    // As a chaser does: the target walks to and fro behind the obstacle, set anew every frame.
    double t = 0;
    Vec3 target;
    auto renew = [&] {
        target = Vec3(3.0f * static_cast<float>(std::sin(t)), 0.0f, 4.0f);
        agent("walker").setDestination(target);
        t += 1.0 / 60;
    };
    renew();
    session.setAfterFrame([&] {
        EXPECT_FALSE(insideObstacle(at("walker")));
        renew();
    });
    session.playSeconds(10);
    EXPECT_LT(flatDistance(at("walker"), target), 1.0f);
}

// Degrees between where the agent walks and the way to `spot`, on the ground.
float headingOffAt(NavAgent& agent, Vec3 spot) {
    const Vec3 v = agent.velocity();
    const Vec3 to = spot - agent.transform().position();
    const float between = std::atan2(to.z, to.x) - std::atan2(v.z, v.x);
    return glm::degrees(std::abs(std::remainder(between, 2.0f * glm::pi<float>())));
}

// A chase from this far along the open south of the range.
class ChaseFrom : public NavRange, public ::testing::WithParamInterface<float> {};

TEST_P(ChaseFrom, ATargetThatStepsTwoMetresAsideIsTurnedToAtOnce) {
    NavAgent& runner = agent("runner");
    session.object("runner").transform().setPosition(Vec3(-18.0f, 0.0f, -16.0f));
    Vec3 target(-18.0f + GetParam(), 0.0f, -16.0f);
    runner.setDestination(target);
    session.setAfterFrame([&] { runner.setDestination(target); });
    session.playSeconds(0.5);
    ASSERT_LT(headingOffAt(runner, target), 0.5f) << "it should be running at the target";

    target.z += 2.0f;
    session.playSeconds(0.4);
    EXPECT_LT(headingOffAt(runner, target), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Metres,
                         ChaseFrom,
                         ::testing::Values(5.0f, 15.0f, 35.0f),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param)) + "m";
                         });

TEST_F(NavRange, AChaserAcrossAWallFromItsTargetGoesRoundAtFullSpeed) {
    // The target keeps across the obstacle from the runner, 2 m off in a straight line, just
    // beyond its stopping distance: the way round is long, so nothing to brake for.
    NavAgent& runner = agent("runner");
    runner.stoppingDistance = 1.8f;
    const Vec3 start(-3.0f, 0.0f, -1.0f);
    session.object("runner").transform().setPosition(start);
    auto across = [&] { return Vec3(at("runner").x, 0.0f, 1.0f); };
    runner.setDestination(across());
    session.setAfterFrame([&] { runner.setDestination(across()); });
    session.playSeconds(1);
    // At 5 m/s after half a second's speeding up at 12 m/s/s.
    EXPECT_GT(flatDistance(at("runner"), start), 3.5f);
}

TEST_F(NavRange, AnUnreachableDestinationEndsAsNearAsTheMeshAllows) {
    // The pen's outside spans 8.5 to 15.5 on both axes; its inside is walkable but walled off.
    const Vec3 goal = at("markerPen");
    agent("walker").setDestination(goal);
    session.playSeconds(20);
    const Vec3 p = at("walker");
    const bool inPen = p.x > 8.5f && p.x < 15.5f && p.z > 8.5f && p.z < 15.5f;
    EXPECT_FALSE(inPen) << p.x << ", " << p.z;
    // Standing against the pen's nearest side: 3.5 to its outer face, 0.4 of the agent's radius.
    EXPECT_LT(flatDistance(p, goal), 4.6f) << p.x << ", " << p.z;
    EXPECT_NEAR(glm::length(agent("walker").velocity()), 0.0f, 0.05f);
}

TEST_F(NavRange, ADisabledAgentHoldsItsPlaceAndGoesOnFromThereWhenEnabled) {
    const Vec3 goal = at("markerWest");
    NavAgent& walker = agent("walker");
    walker.setDestination(goal);
    session.playSeconds(1);
    const Vec3 held = at("walker");
    ASSERT_GT(glm::distance(held, at("markerSouth")), 1.0f) << "it should have set off";

    walker.setEnabled(false);
    session.playSeconds(2);
    EXPECT_EQ(at("walker"), held);
    const nlohmann::json dumped = dumpedAgent(session.dump(), "walker");
    EXPECT_FALSE(dumped["enabled"].get<bool>());
    EXPECT_EQ(dumped["fields"]["velocity"], nlohmann::json::array({0.0, 0.0, 0.0}));

    walker.setEnabled(true);
    session.frames(1);
    // From where it stood, not from its start or a jump ahead.
    EXPECT_LT(glm::distance(at("walker"), held), walker.speed / 60.0f + 0.01f);
    session.playSeconds(12);
    EXPECT_LT(flatDistance(at("walker"), goal), 0.3f);
}

TEST_F(NavRange, TimeScaleZeroHoldsEveryAgentStill) {
    agent("walker").setDestination(at("markerWest"));
    agent("runner").setDestination(at("markerNorth"));
    session.playSeconds(0.5);
    const Vec3 walker = at("walker");
    const Vec3 runner = at("runner");
    session.engine().time().timeScale = 0.0f;
    session.playSeconds(2);
    EXPECT_EQ(at("walker"), walker);
    EXPECT_EQ(at("runner"), runner);
    EXPECT_EQ(agent("runner").velocity(), Vec3(0.0f));

    session.engine().time().timeScale = 1.0f;
    session.playSeconds(0.5);
    EXPECT_GT(glm::distance(at("runner"), runner), 1.0f);
}

TEST_F(NavRange, AnObjectMovedByAScriptWalksOnFromWhereItWasPut) {
    NavAgent& runner = agent("runner");
    runner.setDestination(at("markerNorth"));
    session.playSeconds(0.5);
    const Vec3 put(14.0f, 0.0f, -14.0f);
    session.object("runner").transform().setPosition(put);
    session.frames(1);
    EXPECT_LT(flatDistance(at("runner"), put), runner.speed / 60.0f + 0.05f);
    session.playSeconds(12);
    EXPECT_LT(flatDistance(at("runner"), at("markerNorth")), 0.3f);
}

TEST_F(NavRange, AnAgentWithABodyIsHeldByWhatTheMeshLeftOutUntilItGoes) {
    // The gate is a moving body, so the mesh runs under it; the agent's controller meets it.
    const Vec3 goal = at("markerBeyondGate");
    agent("gated").setDestination(goal);
    float furthest = -100.0f;
    session.setAfterFrame([&] { furthest = std::max(furthest, at("gated").z); });
    session.playSeconds(6);
    EXPECT_LT(furthest, -0.2f);
    EXPECT_GT(at("gated").z, -1.5f) << "it should have walked up to the gate";

    session.object("gate").setActive(false);
    session.playSeconds(6);
    EXPECT_LT(flatDistance(at("gated"), goal), 0.3f);
}

} // namespace
} // namespace hf::testing

namespace hf::testing {
namespace {

// The way over the mesh goes round the obstacle, corner to corner, and a goal that no way reaches
// (inside the closed pen) ends as near it as the mesh allows.
TEST_F(NavRange, AWayGoesRoundTheObstacleAndEndsNearAGoalItCannotReach) {
    session.frames(1);
    const auto& nav = *session.engine().scene()->system<NavigationSystem>();
    const std::vector<Vec3> way = nav.path(at("markerSouth"), at("markerNorth"));
    ASSERT_GE(way.size(), 3u);
    EXPECT_LT(flatDistance(way.front(), at("markerSouth")), 0.5f);
    EXPECT_LT(flatDistance(way.back(), at("markerNorth")), 0.5f);
    // Round one end of the 12-unit obstacle, not through it.
    float length = 0.0f;
    for (std::size_t i = 1; i < way.size(); ++i) length += flatDistance(way[i - 1], way[i]);
    EXPECT_GT(length, 13.0f);
    for (const Vec3& corner : way)
        EXPECT_FALSE(std::abs(corner.x) < 5.5f && std::abs(corner.z) < 0.5f);

    const std::vector<Vec3> toPen = nav.path(at("markerSouth"), at("markerPen"));
    ASSERT_FALSE(toPen.empty());
    EXPECT_GT(flatDistance(toPen.back(), at("markerPen")), 2.0f);
    EXPECT_LT(flatDistance(toPen.back(), at("markerPen")), 4.5f);
}

} // namespace
} // namespace hf::testing
