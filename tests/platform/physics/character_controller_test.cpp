// CharacterController: collide and slide on sweeps. Walls at any frame rate, steps, slopes, a
// settable height, resting under a tiny gravity term, and never ending inside anything.
#include "physics_fixture.h"

#include <cmath>

namespace hf::test {
namespace {

constexpr float kSkin = 0.02f;
constexpr float kRest = 1.0f + kSkin; // capsule centre above the floor: half height and skin

class Controller : public PhysicsFixture {
protected:
    Controller() {
        floor();
        player = &object("player", {0, kRest, 0}).add<CharacterController>();
        player->gameObject().setTag("Player");
    }
    // Walks with `velocity` for `seconds` at `fps`, as the player's controller does: the level
    // move, then a tiny gravity term.
    void walk(Vec3 velocity, float seconds, float fps) {
        const float dt = 1.0f / fps;
        for (int i = 0; i < int(std::lround(seconds * fps)); ++i) {
            player->move(velocity * dt);
            player->move({0, -9.81f * dt * dt, 0});
            engine.frame(dt);
        }
    }
    Vec3 at() const { return player->transform().position(); }

    // A plank whose top face starts at the floor at z = 2 and rises towards +z at `degrees`.
    // Returns where a capsule of radius 0.5 and height 2 stands on it, 2 units up the face.
    Vec3 slope(float degrees) {
        Quat turn = fromEuler({degrees, 0, 0});
        if ((turn * Vec3(0, 0, 1)).y < 0) turn = fromEuler({-degrees, 0, 0});
        const Vec3 along = turn * Vec3(0, 0, 1), up = turn * Vec3(0, 1, 0);
        auto& plank = box("slope", {0, 0, 0}, {6, 0.2f, 10});
        plank.transform().setRotation(turn);
        plank.transform().setPosition(Vec3(0, 0, 2) + along * 4.0f - up * 0.1f);
        return Vec3(0, 0, 2) + along * 2.0f + up * (0.5f + kSkin) + Vec3(0, 0.5f, 0);
    }

    CharacterController* player = nullptr;
};

TEST_F(Controller, WalksLevelGroundExactlyAndRestsWithoutSinking) {
    walk({0, 0, 3.7f}, 0.5f, 60);
    EXPECT_NEAR(at().z, 3.7f * 0.5f, 1e-4f);
    EXPECT_NEAR(at().y, kRest, 1e-5f);
    EXPECT_TRUE(player->isGrounded());
    const float y = at().y;
    for (int i = 0; i < 500; ++i) {
        player->move({0, 0, 0});
        EXPECT_EQ(player->move({0, -0.0027f, 0}), CollisionFlags::Below);
        EXPECT_EQ(at().y, y) << "frame " << i;
    }
}

TEST_F(Controller, WalksAMeshGroundAcrossItsCellsAtAnEvenHeight) {
    scene->find("floor")->setActive(false);
    object("ground", {0, 0, 0}).add<MeshCollider>().setGrid({60, 60}, 2);
    for (float fps : {30.0f, 300.0f}) {
        walk({5, 0, 5}, 1.0f, fps); // across cell edges and diagonals
        EXPECT_NEAR(at().y, kRest, 1e-4f) << fps;
        EXPECT_TRUE(player->isGrounded()) << fps;
        walk({-5, 0, -5}, 1.0f, fps);
    }
    EXPECT_NEAR(glm::length(at() - Vec3(0, kRest, 0)), 0.0f, 1e-3f);
}

struct WallCase {
    const char* name;
    float fps;
};

class Walls : public Controller, public ::testing::WithParamInterface<WallCase> {};

TEST_P(Walls, NeverPassThroughAThinWallAt7UnitsASecond) {
    box("wall", {0, 1.5f, 3}, {6, 3, 0.1f}); // its near face at z = 2.95
    walk({0, 0, 7}, 2.0f, GetParam().fps);
    EXPECT_LT(at().z, 2.95f - 0.5f);
    EXPECT_GT(at().z, 2.95f - 0.5f - kSkin - 0.01f);
    EXPECT_TRUE(has(player->collisionFlags(), CollisionFlags::Sides) ||
                has(player->move({0, 0, 0.01f}), CollisionFlags::Sides));
}

INSTANTIATE_TEST_SUITE_P(FrameRates,
                         Walls,
                         ::testing::Values(WallCase{"at30fps", 30},
                                           WallCase{"at300fps", 300},
                                           WallCase{"at3fps", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controller, OneLongMoveStopsAtTheFirstWall) {
    box("wall", {0, 1.5f, 3}, {6, 3, 0.1f});
    box("far", {0, 1.5f, 6}, {6, 3, 0.1f});
    player->move({0, -0.001f, 0});
    EXPECT_TRUE(has(player->move({0, 0, 40}), CollisionFlags::Sides));
    EXPECT_NEAR(at().z, 2.95f - 0.5f - kSkin, 0.01f);
}

TEST_F(Controller, SlidesAlongAWall) {
    box("wall", {0, 1.5f, 2}, {20, 3, 0.2f});
    walk({3, 0, 3}, 2.0f, 60);
    EXPECT_NEAR(at().z, 1.9f - 0.5f - kSkin, 0.01f);
    EXPECT_GT(at().x, 5.5f); // the along-wall part carries on (3 units a second)
}

struct StepCase {
    const char* name;
    float height;
    float stepOffset;
    bool climbs;
};

class Steps : public Controller, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps, ClimbsUpToTheStepOffset) {
    const StepCase& c = GetParam();
    player->stepOffset = c.stepOffset;
    box("step", {0, c.height / 2, 4}, {6, c.height, 4}); // its edge at z = 2
    walk({0, 0, 3}, 1.5f, 60);
    if (c.climbs) {
        EXPECT_GT(at().z, 3.0f);
        EXPECT_NEAR(at().y, c.height + kRest, 0.01f);
        EXPECT_TRUE(player->isGrounded());
    } else {
        EXPECT_LT(at().z, 2.0f); // its round bottom may reach over a low edge, no further
        EXPECT_NEAR(at().y, kRest, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights,
                         Steps,
                         ::testing::Values(StepCase{"low", 0.15f, 0.3f, true},
                                           StepCase{"justUnder", 0.28f, 0.3f, true},
                                           StepCase{"tooHigh", 0.4f, 0.3f, false},
                                           StepCase{"noStepOffset", 0.1f, 0.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SlopeCase {
    const char* name;
    float degrees;
    bool climbs;
};

class Slopes : public Controller, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(Slopes, WalksUpToTheSlopeLimitAndNoSteeper) {
    const SlopeCase& c = GetParam();
    slope(c.degrees);
    walk({0, 0, 3}, 2.0f, 60);
    if (c.climbs) {
        EXPECT_GT(at().y, kRest + 1.0f);
        EXPECT_TRUE(player->isGrounded());
    } else {
        EXPECT_LT(at().y, kRest + 0.3f);
        EXPECT_LT(at().z, 2.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles,
                         Slopes,
                         ::testing::Values(SlopeCase{"gentle", 20, true},
                                           SlopeCase{"nearTheLimit", 40, true},
                                           SlopeCase{"steep", 60, false},
                                           SlopeCase{"justOverTheLimit", 50, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controller, SlidesBackDownASteepSlope) {
    // Put on the slope, the gravity term alone takes it down.
    player->transform().setPosition(slope(60));
    const float start = at().y;
    walk({0, 0, 0}, 3.0f, 60);
    EXPECT_LT(at().y, start - 0.3f);
}

TEST_F(Controller, HeightChangesAboutTheCentreAndTheBodySettles) {
    walk({0, 0, 0}, 0.1f, 60);
    player->setHeight(1.0f);
    EXPECT_FLOAT_EQ(player->height(), 1.0f);
    player->move({0, -0.001f, 0});
    EXPECT_NEAR(at().y, kRest - 0.001f, 1e-5f); // hangs clear of the floor, not dropped
    for (int i = 0; i < 400; ++i) player->move({0, -0.01f, 0});
    EXPECT_NEAR(at().y, 0.5f + kSkin, 1e-3f);
    player->setHeight(3.0f); // growing pushes out of the floor
    player->move({0, -0.01f, 0});
    EXPECT_GE(at().y, 1.5f - 1e-3f);
}

TEST_F(Controller, NeverEndsAMoveInsideGeometry) {
    box("crate", {0, 1, 3}, {2, 2, 2});
    player->transform().setPosition({0, kRest, 2.7f}); // teleported half into the crate
    player->move({0, 0, 0.05f});
    EXPECT_LE(at().z, 2.0f - 0.5f + 1e-3f);

    // A kinematic slab moving into it pushes it out on its next move.
    auto& slab = box("slab", {3, 1, 0}, {1, 2, 4});
    body(slab, true);
    player->transform().setPosition({1.8f, kRest, 0});
    steps(1);
    slab.transform().setPosition({2.0f, 1, 0}); // its face at x = 1.5, inside the capsule
    steps(1); // the controller meets others as the last step left them
    player->move({0, -0.001f, 0});
    EXPECT_LE(at().x, 1.5f - 0.5f + 1e-3f);
}

TEST_F(Controller, DynamicBodiesBlockItAndAreNotPushed) {
    auto& crate = box("crate", {0, 0.5f, 3}, {1, 1, 1});
    body(crate);
    steps(100);
    const Vec3 rest = position(crate);
    walk({0, 0, 3}, 1.5f, 60);
    EXPECT_LT(at().z, 2.5f - 0.5f + 0.01f);
    EXPECT_NEAR(glm::length(position(crate) - rest), 0.0f, 1e-3f);
}

TEST_F(Controller, TakesPartInTriggersAsAMovingBody) {
    auto& zone = box("zone", {0, 1, 3}, {2, 2, 2}, true);
    Recorder& zoneLog = recorder(zone);
    Recorder& playerLog = player->gameObject().add<Recorder>();
    // Its own camera probe, riding on it, is no pair.
    auto& probe = object("camera", {0, 1.1f, 0}, &player->gameObject()).add<SphereCollider>();
    probe.isTrigger = true;
    probe.radius = 0.3f;
    body(probe, true);
    walk({0, 0, 3}, 3.0f, 60);
    EXPECT_EQ(zoneLog.log, (std::vector<std::string>{"enter player", "enter camera", "exit camera",
                                                     "exit player"}));
    EXPECT_EQ(playerLog.log, (std::vector<std::string>{"enter zone", "exit zone"}));
}

TEST_F(Controller, ADisabledControllerLeavesSilentlyAndStaysPut) {
    auto& zone = box("zone", {0, 1, 0}, {2, 2, 2}, true);
    Recorder& zoneLog = recorder(zone);
    steps(2);
    player->setEnabled(false);
    EXPECT_EQ(player->move({0, 0, 5}), CollisionFlags::None);
    EXPECT_EQ(at(), Vec3(0, kRest, 0));
    steps(2);
    player->setEnabled(true);
    steps(1);
    EXPECT_EQ(zoneLog.log, (std::vector<std::string>{"enter player", "enter player"}));
}

} // namespace
} // namespace hf::test
