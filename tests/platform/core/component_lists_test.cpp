// The scene's list of each kind of component: scene order, kept current as objects and
// components come and go, and the script walk that keeps its order while scripts add more.
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hf {
namespace {

class Marker : public Component {};

// Logs "update <id>"; its start() runs `action`.
class Logger : public Behaviour {
public:
    std::vector<std::string>* calls = nullptr;
    std::function<void(Logger&)> action;

protected:
    void start() override {
        if (action) action(*this);
    }
    void update() override { calls->push_back("update " + gameObject().id()); }
};

struct ComponentLists : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    std::vector<std::string> calls;

    ComponentLists() {
        auto owned = std::make_unique<Scene>(engine, "lists");
        scene = owned.get();
        engine.setScene(std::move(owned));
    }
    Logger& logger(GameObject& o, std::function<void(Logger&)> action = {}) {
        auto& l = o.add<Logger>();
        l.calls = &calls;
        l.action = std::move(action);
        return l;
    }
    std::vector<std::string> markerOwners() {
        std::vector<std::string> out;
        for (Marker* m : scene->componentsOf<Marker>()) out.push_back(m->gameObject().id());
        return out;
    }
};

TEST_F(ComponentLists, FollowSceneOrderAsComponentsAndObjectsComeAndGo) {
    GameObject& a = scene->createObject("a");
    GameObject& b = scene->createObject("b");
    b.add<Marker>();
    EXPECT_EQ(markerOwners(), (std::vector<std::string>{"b"}));
    // Added later, but its object comes first.
    a.add<Marker>();
    EXPECT_EQ(markerOwners(), (std::vector<std::string>{"a", "b"}));
    scene->createObject("c").add<Marker>();
    EXPECT_EQ(markerOwners(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(scene->componentsOf<Logger>().empty());
    scene->destroy(b);
    engine.frame(1.0 / 60);
    EXPECT_EQ(markerOwners(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(ComponentLists, ScriptsAddedDuringTheWalkRunWhenTheyComeLaterInSceneOrder) {
    GameObject& a = scene->createObject("a");
    GameObject& b = scene->createObject("b");
    logger(a);
    logger(b, [this, &a](Logger& self) {
        // Behind the start walk: starts and updates next frame. On this object and on a new
        // one: this frame.
        logger(a);
        logger(self.gameObject());
        logger(scene->createObject("c"));
    });
    engine.frame(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"update a", "update b", "update b", "update c"}));
    calls.clear();
    engine.frame(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"update a", "update a", "update b", "update b",
                                               "update c"}));
}

TEST_F(ComponentLists, ScriptsSwitchedOffOrOnDuringTheWalkAreSkippedOrCalledAtOnce) {
    GameObject& a = scene->createObject("a");
    GameObject& b = scene->createObject("b");
    GameObject& c = scene->createObject("c");
    c.setActive(false);
    logger(a, [&](Logger&) {
        b.setActive(false);
        c.setActive(true);
    });
    logger(b);
    logger(c);
    engine.frame(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"update a", "update c"}));
}

} // namespace
} // namespace hf
