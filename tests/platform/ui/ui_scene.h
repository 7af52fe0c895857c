// A small interface scene built in code for the ui tests: an engine at 1280x720 with one canvas at
// the reference resolution (one canvas unit per pixel), helpers that place widgets by their screen
// rectangle, and a probe script that counts the operations widgets invoke on it.
#pragma once

#include "platform/core/action_ref.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_components.h"
#include "platform/ui/ui_system.h"

#include <memory>
#include <string>

namespace hf::test {

class Probe final : public Behaviour {
public:
    int clicks = 0, downs = 0, ups = 0, enters = 0, exits = 0, changes = 0;

    void click() { ++clicks; }
    void down() { ++downs; }
    void up() { ++ups; }
    void enter() { ++enters; }
    void leave() { ++exits; }
    void changed() { ++changes; }

    ACTIONS(click, down, up, enter, leave, changed)
};

class UiScene {
public:
    UiScene() {
        registerUiComponents(engine.registry());
        scene = owned.get();
        canvasObject = &scene->createObject("canvas");
        canvas = &canvasObject->add<Canvas>();
        canvasObject->add<RectTransform>();
        scene->addSystem(makeUiSystem(*scene));
    }

    // Hands the scene to the engine; call once it is built.
    void start() { engine.setScene(std::move(owned)); }

    Probe& probe(const std::string& id) { return scene->createObject(id).add<Probe>(); }

    // An object with a RectTransform at `rect`, given relative to the parent's top-left corner
    // (the screen's when the parent is the canvas).
    GameObject& widget(const std::string& id, Rect rect, GameObject* parent = nullptr) {
        GameObject& o = scene->createObject(id);
        o.transform().setParent(&(parent ? *parent : *canvasObject).transform(), false);
        auto& rt = o.add<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 1.0f};
        rt.sizeDelta = rect.size();
        o.transform().setLocalPosition({rect.x, -rect.y, 0.0f});
        return o;
    }

    Button& button(const std::string& id, Rect rect, Probe& probe, GameObject* parent = nullptr) {
        GameObject& o = widget(id, rect, parent);
        o.add<Image>();
        auto& b = o.add<Button>();
        b.onClick.set(&probe, "click");
        return b;
    }

    Canvas& addCanvas(const std::string& id, int sortingOrder) {
        GameObject& o = scene->createObject(id);
        auto& c = o.add<Canvas>();
        c.sortingOrder = sortingOrder;
        o.add<RectTransform>();
        return c;
    }

    void frame() { engine.frame(1.0 / 60.0); }
    void press(Vec2 p) { engine.input().pointerEvent(p, true); }
    void release(Vec2 p) { engine.input().pointerEvent(p, false); }
    void tap(Vec2 p) {
        press(p);
        release(p);
        frame();
    }
    void moveTo(Vec2 p) {
        engine.input().pointerMove(p);
        frame();
    }

    UiSystem& ui() const { return *scene->system<UiSystem>(); }

    Engine engine;
    Scene* scene = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;

private:
    std::unique_ptr<Scene> owned = std::make_unique<Scene>(engine, "t");
};

} // namespace hf::test
