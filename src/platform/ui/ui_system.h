// UiSystem: hands this frame's pointer presses, releases and movement, and every finger's touch, to
// the interface widgets of its scene, right after input. A press and a release in the same frame
// both count, so a scripted tap (down and up at one point in one frame) clicks. Then it settles the
// held controls (joystick, look area), so their values are current for every script this frame.
#pragma once

#include "platform/core/scene_system.h"
#include "platform/ui/detail/ui_pointer.h"
#include "platform/ui/detail/widget_picker.h"

#include <map>
#include <optional>
#include <vector>

namespace hf {

class GameObject;
class Scene;
struct Touch;

class UiSystem final : public SceneSystem {
public:
    explicit UiSystem(Scene& scene);

    void afterInput() override;

    // The topmost widget under the screen point, or null.
    GameObject* hitTest(Vec2 screenPoint) const { return picker_.topmostAt(screenPoint); }
    // Where a scripted tap on the widget should land (its centre); nullopt when it is inactive, has
    // no RectTransform or is under no enabled canvas. Whether something covers it is for hitTest.
    static std::optional<Vec2> tapPoint(GameObject& widget);

private:
    void dispatchMouse();
    void dispatchTouches(const std::vector<Touch>& touches);
    void settleControls();

    Scene& scene_;
    WidgetPicker picker_;
    UiPointer mouse_;
    std::map<int, UiPointer> fingers_;
};

} // namespace hf
