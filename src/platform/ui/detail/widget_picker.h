// WidgetPicker: finds which widget a screen point lands on, in draw order (canvases by
// sortingOrder, then scene hierarchy order, later over earlier), and which widget should handle it
// (a caption inside a button lets the button handle the press).
#pragma once

#include "platform/core/math.h"

namespace hf {

class GameObject;
class Scene;

class WidgetPicker {
public:
    explicit WidgetPicker(const Scene& scene) : scene_(scene) {}

    // The topmost pointer target under the point, or null.
    GameObject* topmostAt(Vec2 screenPoint) const;
    // The nearest object, from `hit` up, with an enabled Button, PointerEvents, Slider or held
    // control (joystick, look area).
    static GameObject* handlerOf(GameObject* hit);
    // Active in the hierarchy and under at least one canvas, none of them disabled.
    static bool isShown(const GameObject& object);

private:
    const Scene& scene_;
};

} // namespace hf
