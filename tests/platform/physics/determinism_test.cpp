// The same scenario run in two engines, side by side, ends in the same poses to the last bit and
// with the same callbacks in the same order.
#include "physics_fixture.h"

#include <cstring>

namespace hf::test {
namespace {

// Builds a scene with a mesh ground, a wall, a trigger zone, twelve tilted cubes and a controlled
// player, runs it for 240 frames and gives back its poses and callbacks. The test makes two of
// these by hand, runs one after the other while both are alive, and compares them. Call build()
// before run(), which uses the player and cube5. What they do depends on the frame number alone,
// with no clock or random source.
class Scenario : public PhysicsFixture {
public:
    // The fixture's TestBody is pure virtual; this empty one lets a Scenario be made as a plain
    // object, on which gtest calls no SetUp.
    void TestBody() override {}

    void build() {
        auto& ground = object("ground", {0, 0, 0}).add<MeshCollider>();
        ground.setGrid({30, 30}, 3);
        box("wall", {0, 1, 6}, {10, 2, 0.3f});
        auto& zone = box("zone", {0, 1, 2}, {3, 2, 1}, true);
        logs.push_back(&recorder(zone));
        for (int i = 0; i < 12; ++i) {
            // Four columns in three layers, the integer i / 4 being the layer: cube 5 is at x =
            // 1.1 - 1.6 = -0.5 and y = 1 + 1.2 = 2.2.
            auto& cube =
                box("cube" + std::to_string(i),
                    {float(i % 4) * 1.1f - 1.6f, 1.0f + float(i / 4) * 1.2f, 4.0f}, {1, 1, 1});
            cube.transform().setEulerAngles({float(i) * 7.0f, float(i) * 13.0f, 0});
            body(cube).setMass(1.0f + float(i % 3));
            logs.push_back(&recorder(cube));
        }
        player = &object("player", {0, 1.02f, -3}).add<CharacterController>();
        logs.push_back(&player->gameObject().add<Recorder>());
    }

    void run() {
        for (int frame = 0; frame < 240; ++frame) {
            player->move({0.3f * 0.02f * float(frame % 7), 0, 4.0f * 0.02f});
            player->move({0, -0.001f, 0});
            if (frame == 100) scene->find("cube5")->get<Rigidbody>()->addImpulse({0, 3, -2});
            steps(1);
        }
    }

    std::vector<float> state() const {
        std::vector<float> out;
        for (const auto& o : scene->objects()) {
            const Vec3 p = o->transform().position();
            const Quat q = o->transform().rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return out;
    }
    // Grouped by recorder in the order build() added them, so order is compared within each
    // object, not between objects.
    std::vector<std::string> callbacks() const {
        std::vector<std::string> out;
        for (const Recorder* r : logs)
            for (const auto& line : r->log) out.push_back(r->gameObject().id() + ": " + line);
        return out;
    }

    CharacterController* player = nullptr;
    std::vector<Recorder*> logs;
};

TEST(Determinism, SameScenarioSamePosesAndCallbacks) {
    Scenario a, b;
    a.build();
    b.build();
    a.run();
    b.run();
    const auto sa = a.state(), sb = b.state();
    ASSERT_EQ(sa.size(), sb.size());
    // Compares bits, so even 0 and -0 differ. The size check above keeps it from reading past the
    // shorter list.
    EXPECT_EQ(std::memcmp(sa.data(), sb.data(), sa.size() * sizeof(float)), 0);
    EXPECT_EQ(a.callbacks(), b.callbacks());
    EXPECT_GT(a.callbacks().size(), 12u); // the scenario does make things happen
}

} // namespace
} // namespace hf::test
