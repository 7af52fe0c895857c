// The clown through a played range: what it sees, that a chase never ends by losing sight, and
// the brake beside a player in a safe zone.
#include "enemies_range.h"
#include "scenarios/frame_rates.h"

#include "platform/scene/scene_loader.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace hf::testing {
namespace {

// The clown on open ground `distance` m south of the player, looking at them.
void clownAt(EnemiesRange& range, float distance) {
    range.sendAway("siren");
    range.frames(30); // the player settles on the ground
    const Vec3 player = range.position("player");
    range.place("clown", player + Vec3(0, -0.5f, -distance));
    range.face("clown", player);
}

struct SightCase {
    float radius;
    float distance;
    bool chases;
};

class ClownSight : public ::testing::TestWithParam<SightCase> {};

TEST_P(ClownSight, ChasesOnlyAPlayerWithinItsRadius) {
    const SightCase c = GetParam();
    EnemiesRange range;
    range.clown().radius = c.radius;
    clownAt(range, c.distance);
    range.frames(2);
    EXPECT_EQ(range.clown().startRun, c.chases);
    EXPECT_EQ(range.agent("clown").enabled(), c.chases);
}

INSTANTIATE_TEST_SUITE_P(Ranges,
                         ClownSight,
                         ::testing::Values(SightCase{20, 19, true},
                                           SightCase{20, 21, false},
                                           SightCase{20, 2, true},
                                           SightCase{0, 2, false},
                                           SightCase{0, 0.5f, false}));

TEST(Clown, SeesInEveryDirectionButStraightBehind) {
    // With the default angleV of 180 a player beside or nearly behind the clown is seen.
    for (const float yaw : {90.0f, 170.0f}) {
        EnemiesRange range;
        clownAt(range, 10);
        Transform& clown = range.object("clown").transform();
        clown.setRotation(clown.rotation() * angleAxis(yaw, kWorldUp));
        range.frames(1);
        EXPECT_TRUE(range.clown().startRun) << yaw;
    }
}

TEST(Clown, AWallBetweenBlocksItsSight) {
    EnemiesRange range;
    range.sendAway("siren");
    range.frames(30);
    // The wall stands at x = -10; the clown 15 m west of the player, behind it.
    const Vec3 player = range.position("player");
    range.place("clown", player + Vec3(-15, -0.5f, 0));
    range.face("clown", player);
    range.seconds(2);
    EXPECT_FALSE(range.clown().startRun);
    EXPECT_FALSE(range.clown().stoping);
    EXPECT_LT(range.field("clown", "ai_clown", "angle").get<float>(),
              5.0f); // only the height differs
}

TEST(Clown, AChaseGoesOnAfterTheWallCutsOffAndThePlayerIsOutOfRange) {
    EnemiesRange range;
    clownAt(range, 15);
    range.frames(2);
    ASSERT_TRUE(range.clown().startRun);
    EXPECT_TRUE(range.clown().stoping);
    EXPECT_TRUE(range.clown().povorot);

    // Behind the wall: the ray is blocked (stoping false) but the chase runs on.
    const float height = range.position("clown").y;
    range.place("player", Vec3(-15, range.position("player").y, 0));
    range.place("clown", Vec3(-5, height, 0));
    range.frames(1);
    EXPECT_TRUE(range.clown().startRun);
    EXPECT_FALSE(range.clown().stoping);

    // Far beyond its radius: still chased, the agent sent to where the player stands.
    range.place("player", Vec3(-50, range.position("player").y, -50));
    range.seconds(3);
    EXPECT_TRUE(range.clown().startRun);
    EXPECT_TRUE(range.agent("clown").enabled());
    EXPECT_GT(range.clown().dist, range.clown().radius);
    const Vec3 goal = range.agent("clown").destination();
    EXPECT_NEAR(goal.x, -50, 0.5f);
    EXPECT_NEAR(goal.z, -50, 0.5f);
}

TEST(Clown, TurnsToFaceThePlayerOnceTheChaseRuns) {
    EnemiesRange range;
    clownAt(range, 12);
    range.object("clown").transform().setRotation(angleAxis(90, kWorldUp)); // looking east
    range.agent("clown").speed = 0; // it turns where it stands
    range.seconds(2);
    ASSERT_TRUE(range.clown().startRun);
    const Vec3 forward = range.object("clown").transform().forward();
    const Vec3 toPlayer = glm::normalize(range.position("player") - range.position("clown"));
    EXPECT_GT(glm::dot(Vec3(forward.x, 0, forward.z), Vec3(toPlayer.x, 0, toPlayer.z)), 0.99f);
}

// The angle, in degrees, still between the clown's facing and the player half a second after its
// chase made it turn from looking east.
float clownTurnLeftAfterHalfASecond(const Rate& rate) {
    EnemiesRange range;
    clownAt(range, 12);
    range.object("clown").transform().setRotation(angleAxis(90, kWorldUp));
    range.agent("clown").speed = 0;
    range.frames(2);
    EXPECT_TRUE(range.clown().povorot);
    playFor(range, rate, 0.5);
    const Vec3 f = range.object("clown").transform().forward();
    const Vec3 to = range.position("player") - range.position("clown");
    return degreesBetween(Vec3(f.x, 0, f.z), Vec3(to.x, 0, to.z));
}

TEST(Clown, TurnsAsFarInTheSameTimeAtAnyFrameRate) {
    const float at60 = clownTurnLeftAfterHalfASecond(kAt60);
    EXPECT_GT(at60, 0.1f); // still on its way
    for (const Rate& rate : kRates)
        EXPECT_NEAR(clownTurnLeftAfterHalfASecond(rate), at60, 0.01f * at60) << rate.name;
}

float groundDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

struct ChaseEnd {
    float rest;    // where it stood at the end, from the player
    float nearest; // the nearest it came
};

// Six seconds of the clown chasing a player who stands still, from 15 m off, at the rate.
ChaseEnd clownChaseAt(const Rate& rate) {
    EnemiesRange range;
    clownAt(range, 15);
    ChaseEnd end{0, 1e9f};
    range.setAfterFrame([&] {
        end.nearest = std::min(end.nearest,
                               groundDistance(range.position("clown"), range.position("player")));
    });
    playFor(range, rate, 6);
    EXPECT_TRUE(range.clown().startRun) << rate.name;
    end.rest = groundDistance(range.position("clown"), range.position("player"));
    return end;
}

TEST(Clown, AChaseEndsAtTheStoppingDistanceBesideThePlayerAtAnyFrameRate) {
    // The range's clown stops 1.5 m off; its capsule and the player's are 0.4 in radius each.
    const float stop = EnemiesRange().agent("clown").stoppingDistance;
    ASSERT_GT(stop, 0.8f + 0.1f);
    std::vector<Rate> rates{kAt60};
    rates.insert(rates.end(), std::begin(kRates), std::end(kRates));
    for (const Rate& rate : rates) {
        const ChaseEnd end = clownChaseAt(rate);
        EXPECT_NEAR(end.rest, stop, 0.03f) << rate.name;
        EXPECT_GT(end.nearest, stop - 0.03f) << rate.name;
    }
}

// The range's scene text with the clown's script given `startRun` true.
std::string rangeWithTheChaseAuthored() {
    std::ifstream in(std::string(HF_ASSETS_DIR) + "/scenes/enemies_range.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json scene = nlohmann::json::parse(text.str());
    for (auto& o : scene["objects"])
        if (o["id"] == "clown") o["scripts"][0]["startRun"] = true;
    return scene.dump();
}

TEST(Clown, AnAuthoredChaseStartsOnTheFirstFrameWithoutASighting) {
    EnemiesRange range;
    std::vector<std::string> errors;
    auto scene = loadSceneFromText(range.engine(), rangeWithTheChaseAuthored(),
                                   "enemies_range.json", errors);
    ASSERT_TRUE(scene) << (errors.empty() ? "" : errors[0]);
    ASSERT_TRUE(range.engine().setScene(std::move(scene)));
    range.sendAway("siren");
    range.clown().radius = 0; // it could never see the player
    const float before = glm::distance(range.position("clown"), range.position("player"));
    range.frames(1);
    EXPECT_TRUE(range.clown().startRun);
    EXPECT_TRUE(range.agent("clown").enabled());
    range.seconds(2);
    EXPECT_LT(glm::distance(range.position("clown"), range.position("player")), before - 5);
}

} // namespace
} // namespace hf::testing
