// A scene built in code for the animator tests: an animated object, a bar image, a label text and
// a menu script whose operations clip events can invoke.
#pragma once

#include "platform/anim/anim_components.h"
#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace hf::test {

class MenuScript final : public Behaviour {
public:
    int ended = 0;
    int loadSteps = 0;

    void onEnd() { ++ended; }
    Routine startload() {
        ++loadSteps;
        co_await wait(0.5);
        ++loadSteps;
    }

    ACTIONS(onEnd, startload)
};

class SceneRefs final : public RefResolver {
public:
    explicit SceneRefs(const Scene& scene) : scene_(scene) {}
    GameObject* findObject(std::string_view id) const override { return scene_.find(id); }

private:
    const Scene& scene_;
};

class AnimFixture : public ::testing::Test {
protected:
    AnimFixture() {
        registerAnimComponents(engine.registry());
        engine.registry().add<Image>("Image");
        engine.registry().add<Text>("Text");
        engine.registry().add<MenuScript>("menu");
        auto built = std::make_unique<Scene>(engine, "t");
        scene = built.get();
        mover = &scene->createObject("mover");
        animator = &mover->add<Animator>();
        bar = &scene->createObject("bar").add<Image>();
        label = &scene->createObject("label").add<Text>();
        menu = &scene->createObject("menuRoot").add<MenuScript>();
        scene->addSystem(makeAnimatorSystem(*scene));
        engine.setScene(std::move(built));
    }

    // Loads through the `controller` field, as the scene loader does; returns the errors.
    std::vector<std::string> load(const nlohmann::json& controller) {
        std::vector<std::string> errors;
        for (const auto& field : animator->fields())
            if (field.name == "controller")
                std::get<CustomField*>(field.ptr)->load(controller, SceneRefs(*scene),
                                                        "/controller", errors);
        return errors;
    }
    void loadOk(const char* controller) {
        auto errors = load(nlohmann::json::parse(controller));
        ASSERT_TRUE(errors.empty()) << errors.front();
    }
    nlohmann::json dump() { return animator->controller.dump(); }

    // Quarter-second frames keep the clip times exact in binary.
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(0.25);
    }
    float x() const { return mover->transform().localPosition().x; }

    Engine engine;
    Scene* scene = nullptr;
    GameObject* mover = nullptr;
    Animator* animator = nullptr;
    Image* bar = nullptr;
    Text* label = nullptr;
    MenuScript* menu = nullptr;
};

} // namespace hf::test
