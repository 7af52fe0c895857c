// An object is active in the hierarchy only while it and every object above it are active; the
// script walk asks it of every script, and its answer follows parents that switch or change.
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace hf {
namespace {

class Counter : public Behaviour {
public:
    int updates = 0;

protected:
    void update() override { ++updates; }
};

struct ActiveInHierarchy : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;

    ActiveInHierarchy() {
        auto owned = std::make_unique<Scene>(engine, "active");
        scene = owned.get();
        engine.setScene(std::move(owned));
    }
};

TEST_F(ActiveInHierarchy, FollowsTheObjectAndEveryObjectAboveIt) {
    GameObject& top = scene->createObject("top");
    GameObject& middle = scene->createObject("middle");
    GameObject& leaf = scene->createObject("leaf");
    middle.transform().setParent(&top.transform());
    leaf.transform().setParent(&middle.transform());
    EXPECT_TRUE(leaf.activeInHierarchy());

    leaf.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(middle.activeInHierarchy());
    leaf.setActive(true);

    // Two levels up switches the whole branch, and only it.
    top.setActive(false);
    EXPECT_FALSE(top.activeInHierarchy());
    EXPECT_FALSE(middle.activeInHierarchy());
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(leaf.activeSelf());

    // Taken out from under it, the leaf is active again; put back, it is not.
    leaf.transform().setParent(nullptr);
    EXPECT_TRUE(leaf.activeInHierarchy());
    leaf.transform().setParent(&middle.transform());
    EXPECT_FALSE(leaf.activeInHierarchy());
    top.setActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
}

TEST_F(ActiveInHierarchy, DecidesWhichScriptsUpdate) {
    GameObject& parent = scene->createObject("parent");
    GameObject& child = scene->createObject("child");
    child.transform().setParent(&parent.transform());
    auto& onTop = parent.add<Counter>();
    auto& below = child.add<Counter>();

    engine.frame(1.0 / 60.0);
    parent.setActive(false);
    engine.frame(1.0 / 60.0);
    parent.setActive(true);
    child.setActive(false);
    engine.frame(1.0 / 60.0);

    EXPECT_EQ(onTop.updates, 2);
    EXPECT_EQ(below.updates, 1);
}

} // namespace
} // namespace hf
