// Physics costs: one fixed step of a level-sized world (a coarse mesh ground, 100 resting boxes,
// trigger zones, the player's controller walking with its camera probe), one controller move,
// and one ray cast (which brings the world up to date first).
#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace hf {
namespace {

// Builds a populated physics scene once and then times single operations against it. The
// constructor fills the scene and runs 300 frames of 0.02 s, so the measured loops begin 6
// simulated seconds in. Each benchmark makes its own instance before its loop, which keeps that
// set-up out of the timings and stops one benchmark's walking from disturbing another. The loops
// then drive the controller or the physics world directly, not whole engine frames.
class Level {
public:
    Level() {
        registerPhysicsComponents(engine.registry());
        auto owned = std::make_unique<Scene>(engine, "bench");
        // Taken before the ownership moves into the engine below; the raw pointer stays good
        // because the engine keeps the scene.
        scene = owned.get();
        scene->addSystem(makePhysicsWorld(*scene));
        engine.setScene(std::move(owned));

        scene->createObject("ground").add<MeshCollider>().setGrid({120, 120}, 3);
        for (int i = 0; i < 100; ++i) {
            GameObject& o = scene->createObject("box" + std::to_string(i));
            // A 10 by 10 grid, 4 apart: box 37 stands at x = 7 * 4 - 18 = 10, z = 3 * 4 - 18 = -6.
            o.transform().setPosition(
                {float(i % 10) * 4.0f - 18.0f, 0.6f, float(i / 10) * 4.0f - 18.0f});
            o.add<BoxCollider>().size = Vec3(1.0f);
            o.add<Rigidbody>();
        }
        for (int i = 0; i < 30; ++i) {
            GameObject& o = scene->createObject("zone" + std::to_string(i));
            o.transform().setPosition(
                {float(i % 6) * 8.0f - 20.0f, 1.0f, float(i / 6) * 8.0f - 20.0f});
            auto& zone = o.add<BoxCollider>();
            zone.size = Vec3(2.0f);
            zone.isTrigger = true;
        }
        GameObject& player = scene->createObject("player");
        player.setTag("Player");
        // Half the height of 3 plus 0.02.
        player.transform().setPosition({1, 1.52f, 1});
        controller = &player.add<CharacterController>();
        controller->radius = 0.4f;
        controller->setHeight(3.0f);
        controller->stepOffset = 0.4f;
        GameObject& camera = scene->createObject("camera");
        camera.transform().setParent(&player.transform(), false);
        camera.transform().setLocalPosition({0, 1.1f, 0});
        auto& probe = camera.add<SphereCollider>();
        probe.isTrigger = true;
        probe.radius = 0.3f;
        // Kinematic, so the probe follows the player through its parent transform instead of
        // falling.
        camera.add<Rigidbody>().setKinematic(true);
        // Let the boxes settle and fall asleep.
        for (int i = 0; i < 300; ++i) engine.frame(0.02);
    }

    // The player's two moves of a frame at 60 frames per second, walking round in a circle.
    void walk() {
        const float dt = 1.0f / 60.0f;
        // With steps of 3.7 / 60 = 0.062 and a turn of 0.01 rad, the circle's radius is about 6.2
        // and a lap takes some 628 calls.
        angle += 0.01f;
        controller->move(Vec3(std::cos(angle), 0, std::sin(angle)) * 3.7f * dt);
        // Gravity's share of one frame, 9.81 / 3600 = 0.0027 downwards.
        controller->move({0, -9.81f * dt * dt, 0});
    }

    Engine engine;
    Scene* scene = nullptr;
    CharacterController* controller = nullptr;
    float angle = 0.0f;
};

void BM_FixedStepWithWalkingPlayer(benchmark::State& state) {
    Level level;
    PhysicsWorld& world = *level.scene->system<PhysicsWorld>();
    for (auto _ : state) {
        // Both controller moves count in the timing along with the step.
        level.walk();
        world.fixedStep();
    }
}
BENCHMARK(BM_FixedStepWithWalkingPlayer)->Unit(benchmark::kMicrosecond);

void BM_CharacterMoveWalking(benchmark::State& state) {
    Level level;
    for (auto _ : state) {
        level.angle += 0.01f;
        // One combined move, where walk() makes two.
        benchmark::DoNotOptimize(level.controller->move(
            Vec3(std::cos(level.angle), -0.0027f, std::sin(level.angle)) * (3.7f / 60.0f)));
    }
}
BENCHMARK(BM_CharacterMoveWalking)->Unit(benchmark::kMicrosecond);

void BM_CharacterMoveResting(benchmark::State& state) {
    Level level;
    for (auto _ : state) benchmark::DoNotOptimize(level.controller->move({0, -0.0027f, 0}));
}
BENCHMARK(BM_CharacterMoveResting)->Unit(benchmark::kMicrosecond);

void BM_RaycastWithSync(benchmark::State& state) {
    Level level;
    PhysicsWorld& world = *level.scene->system<PhysicsWorld>();
    // The ray follows x = z, through the centres of zones 0, 7, 14, 21 and 28.
    for (auto _ : state) benchmark::DoNotOptimize(world.raycast({-30, 1, -30}, {1, 0, 1}, 80));
}
BENCHMARK(BM_RaycastWithSync)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hf

BENCHMARK_MAIN();
