// Workload W's physics part built in code (../shared/BENCH-W.md): a ground, 300 static and 100
// dynamic boxes, 30 trigger boxes on a ring and a kinematic probe moved round the ring before each
// step, for 6,120 frames of 1/60 s. The world skips what rests and tests triggers only where
// something moved; the run must still give W's checks: 81 enters and 81 exits, one trigger after
// the other round the ring, and every box asleep at the end.
#include "physics_fixture.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace hf::test {
namespace {

constexpr double kRingRadius = 30.0;

// Goes round the ring at 5 m/s, placed before each step, and logs its triggers.
class RingProbe final : public Behaviour {
public:
    std::vector<std::string> log;
    void fixedUpdate() override {
        const double angle = std::numbers::pi / 30.0 +
                             5.0 / kRingRadius * double(steps_++) * double(time().fixedDeltaTime);
        transform().setPosition(
            {float(kRingRadius * std::cos(angle)), 1.0f, float(kRingRadius * std::sin(angle))});
    }
    void onTriggerEnter(Collider& other) override {
        log.push_back("enter " + other.gameObject().id());
    }
    void onTriggerExit(Collider& other) override {
        log.push_back("exit " + other.gameObject().id());
    }

private:
    long steps_ = 0;
};

// W's generator: u in [0, 1) from a 32-bit LCG.
class Lcg {
public:
    double next() {
        state_ = 1664525u * state_ + 1013904223u;
        return double(state_) / 4294967296.0;
    }
    float in(float lo, float hi) { return lo + (hi - lo) * float(next()); }

private:
    std::uint32_t state_ = 12345;
};

class WorkloadW : public PhysicsFixture {
protected:
    WorkloadW() {
        engine.registry().add<RingProbe>("RingProbe");
        // Layers 0 static, 1 dynamic, 2 probe, 3 trigger; each meets the others it must.
        auto layered = [](Collider& c, int layer, int collidesWith) {
            c.layer = layer;
            c.collidesWith = collidesWith;
            c.friction = 1.0f;
        };
        layered(box("ground", {0, -0.5f, 0}, {200, 1, 200}), 0, 1 << 1);
        Lcg lcg;
        for (int i = 0; i < 300; ++i) {
            const float x = lcg.in(-90, 90), z = lcg.in(-90, 90);
            layered(box("static" + std::to_string(i), {x, 1, z}, {1, 2, 1}), 0, 1 << 1);
        }
        for (int i = 0; i < 100; ++i) {
            const float x = lcg.in(-20, 20), z = lcg.in(-20, 20), y = lcg.in(5, 15);
            auto& cube = box("box" + std::to_string(i), {x, y, z}, {0.5f, 0.5f, 0.5f});
            layered(cube, 1, 0b111);
            Rigidbody& rig = body(cube);
            rig.setDrag(0.1f);
            rig.setAngularDrag(0.1f);
            boxes.push_back(&rig);
        }
        for (int k = 0; k < 30; ++k) {
            const double angle = double(k) * 12.0 * std::numbers::pi / 180.0;
            const Vec3 at{float(kRingRadius * std::cos(angle)), 1,
                          float(kRingRadius * std::sin(angle))};
            layered(box("trigger" + std::to_string(k), at, {2, 2, 2}, true), 3, 1 << 2);
        }
        auto& probeCollider = sphere("probe", {0, 1, 0}, 0.5f);
        layered(probeCollider, 2, (1 << 1) | (1 << 3));
        body(probeCollider, true);
        probe = &probeCollider.gameObject().add<RingProbe>();
    }
    std::vector<Rigidbody*> boxes;
    RingProbe* probe = nullptr;
};

TEST_F(WorkloadW, GivesItsChecks) {
    for (int frame = 0; frame < 120 + 6000; ++frame) engine.frame(1.0 / 60.0);

    ASSERT_EQ(probe->log.size(), 162u);
    for (std::size_t i = 0; i < probe->log.size(); ++i) {
        // Trigger 1 is the first ahead of the probe; each is entered and left before the next.
        const std::string trigger = "trigger" + std::to_string((i / 2 + 1) % 30);
        EXPECT_EQ(probe->log[i], (i % 2 ? "exit " : "enter ") + trigger) << i;
    }
    int asleep = 0;
    for (Rigidbody* rig : boxes) asleep += rig->isSleeping();
    EXPECT_EQ(asleep, 100);
}

} // namespace
} // namespace hf::test
