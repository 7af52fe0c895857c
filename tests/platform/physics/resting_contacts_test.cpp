// Between two things asleep (or static) through a step, the world takes the touches of the last
// step instead of reading Bullet's contacts again. Collision enters must stay those of a full
// reading: once per new touch, none for touches that last, and again after a touch was lost.
#include "physics_fixture.h"

namespace hf::test {
namespace {

using Log = std::vector<std::string>;

class RestingContacts : public PhysicsFixture {
protected:
    RestingContacts() {
        floor();
        // Something awake far off keeps the broadphase at work, as in any real scene.
        ticker = &sphere("ticker", {-15, 1, -15}, 0.5f);
        body(*ticker, true);
    }
    void stepsTicking(int count) {
        for (int i = 0; i < count; ++i) {
            ticker->transform().setPosition({-15, 1, -15 + float(ticks++ % 20) * 0.1f});
            steps(1);
        }
    }
    SphereCollider* ticker = nullptr;
    int ticks = 0;
};

TEST_F(RestingContacts, AHeapAtRestHitsOnceAndANewcomerOnlyWhatItMeets) {
    auto& bottom = box("bottom", {0, 0.5f, 0}, {1, 1, 1});
    body(bottom);
    auto& top = box("top", {0, 1.5f, 0}, {1, 1, 1});
    body(top);
    Recorder& bottomLog = recorder(bottom);
    Recorder& topLog = recorder(top);
    stepsTicking(200);
    ASSERT_TRUE(top.gameObject().get<Rigidbody>()->isSleeping());
    EXPECT_EQ(bottomLog.log, (Log{"hit floor", "hit top"}));
    EXPECT_EQ(topLog.log, (Log{"hit bottom"}));

    auto& late = box("late", {0, 3.5f, 0}, {1, 1, 1});
    body(late);
    Recorder& lateLog = recorder(late);
    stepsTicking(200);
    EXPECT_EQ(bottomLog.log, (Log{"hit floor", "hit top"}));
    EXPECT_EQ(topLog.log, (Log{"hit bottom", "hit late"}));
    EXPECT_EQ(lateLog.log, (Log{"hit top"}));
}

TEST_F(RestingContacts, ATouchLostWhileAsleepIsHitAgain) {
    auto& cube = box("cube", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody& rig = body(cube);
    auto& wall = box("wall", {1.0f, 0.5f, 0}, {1, 1, 1});
    Recorder& log = recorder(cube);
    // Many resting pairs: Bullet then drops the pairs whose bounds parted a few at a step.
    for (int i = 0; i < 60; ++i)
        body(box("row" + std::to_string(i), {float(i % 10) * 2 - 10, 0.5f, 8 + float(i / 10) * 2},
                 {1, 1, 1}));
    stepsTicking(150);
    ASSERT_TRUE(rig.isSleeping());
    ASSERT_EQ(log.log, (Log{"hit floor", "hit wall"}));

    // The wall slides off and comes back: the sleeping cube lost the touch and meets it anew.
    wall.transform().setPosition({6, 0.5f, 0});
    stepsTicking(60);
    ASSERT_TRUE(rig.isSleeping());
    wall.transform().setPosition({1.0f, 0.5f, 0});
    stepsTicking(5);
    EXPECT_EQ(log.log, (Log{"hit floor", "hit wall", "hit wall"}));
}

} // namespace
} // namespace hf::test
