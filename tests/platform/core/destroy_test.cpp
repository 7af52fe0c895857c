#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hf {
namespace {

constexpr double kFrame = 1.0 / 60;

// Counts its frames in a routine, and asks for its own object's removal when told to.
class Doomed : public Behaviour {
public:
    std::vector<std::string>* calls = nullptr;
    double delay = -1;

    Routine ticking() {
        for (;;) {
            co_await wait(0);
            calls->push_back("tick " + gameObject().id());
        }
    }

protected:
    void start() override { startRoutine(ticking()); }
    void update() override {
        if (delay >= 0) scene().destroy(gameObject(), delay);
        delay = -1;
    }
};

// Holds a reference to another object and reads it every frame.
class Watcher : public Behaviour {
public:
    Ref<GameObject> target;
    Ref<Doomed> script;
    int seen = 0;

protected:
    void update() override {
        if (target && script) ++seen;
    }
};

struct DestroyTest : ::testing::Test {
    Engine engine;
    std::vector<std::string> calls;
    Scene* scene = nullptr;
    GameObject* box = nullptr;
    GameObject* lid = nullptr;
    Watcher* watcher = nullptr;

    void SetUp() override {
        auto owned = std::make_unique<Scene>(engine, "s");
        scene = owned.get();
        box = &scene->createObject("box");
        lid = &scene->createObject("lid");
        lid->transform().setParent(&box->transform(), false);
        for (GameObject* o : {box, lid}) o->add<Doomed>().calls = &calls;
        watcher = &scene->createObject("watcher").add<Watcher>();
        watcher->target = lid;
        watcher->script = lid->get<Doomed>();
        engine.setScene(std::move(owned));
        engine.frame(kFrame);
    }
    int framesUntilGone(int limit) {
        for (int f = 1; f <= limit; ++f) {
            engine.frame(kFrame);
            if (!scene->find("box")) return f;
        }
        return -1;
    }
};

TEST_F(DestroyTest, ObjectAndChildrenGoAfterTheScaledDelay) {
    box->get<Doomed>()->delay = 2;
    Ref<GameObject> boxRef = box;
    // Requested in the first of these frames: 2 s later is the end of the 121st frame.
    EXPECT_EQ(framesUntilGone(200), 121);
    EXPECT_FALSE(boxRef);
    EXPECT_EQ(scene->find("lid"), nullptr);
    EXPECT_NE(scene->find("watcher"), nullptr);
    EXPECT_EQ(scene->objects().size(), 1u);
    // The watcher's references no longer resolve, and it runs on without them.
    EXPECT_FALSE(watcher->target);
    EXPECT_FALSE(watcher->script);
    const int seen = watcher->seen;
    calls.clear();
    for (int f = 0; f < 5; ++f) engine.frame(kFrame);
    EXPECT_EQ(watcher->seen, seen);
    // The routines of the removed scripts ended with them.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(scene->routines().size(), 0u);
}

TEST_F(DestroyTest, NoDelayMeansTheEndOfThisFrameAndPauseHoldsTheDelay) {
    lid->get<Doomed>()->delay = 0;
    engine.frame(kFrame);
    EXPECT_EQ(scene->find("lid"), nullptr);
    EXPECT_NE(scene->find("box"), nullptr);
    EXPECT_TRUE(box->transform().children().empty());

    box->get<Doomed>()->delay = 0.5;
    engine.frame(kFrame);
    engine.time().timeScale = 0;
    for (int f = 0; f < 120; ++f) engine.frame(kFrame);
    EXPECT_NE(scene->find("box"), nullptr);
    engine.time().timeScale = 1;
    EXPECT_EQ(framesUntilGone(100), 30);
}

TEST_F(DestroyTest, AskingAgainKeepsTheEarlierTime) {
    scene->destroy(*box, 1);
    scene->destroy(*box, 3);
    scene->destroy(*lid, 0.5); // goes first, then its parent takes nothing more with it
    EXPECT_EQ(framesUntilGone(200), 60);
    EXPECT_EQ(scene->objects().size(), 1u);
}

} // namespace
} // namespace hf
