#include "platform/ui/ui_system.h"

#include "platform/core/engine.h"
#include "platform/ui/pointer_control.h"
#include "platform/ui/rect_transform.h"

#include <set>

namespace hf {

UiSystem::UiSystem(Scene& scene) : scene_(scene), picker_(scene), mouse_(picker_) {}

void UiSystem::afterInput() {
    for (PointerControl* control : scene_.findAll<PointerControl>()) control->beginFrame();
    dispatchMouse();
    // A copy: a widget's operation may run code that reads input while we walk it.
    const std::vector<Touch> touches = scene_.engine().input().touches();
    dispatchTouches(touches);
    settleControls();
}

void UiSystem::settleControls() {
    const Input& input = scene_.engine().input();
    // Looked up again: a widget's operation may have changed the scene since beginFrame.
    for (PointerControl* control : scene_.findAll<PointerControl>()) {
        // A hidden or disabled control lets go of its pointer rather than reading it unseen.
        if (control->held() &&
            !(control->enabled() && WidgetPicker::isShown(control->gameObject())))
            control->cancel();
        control->endFrame(input);
    }
}

void UiSystem::dispatchMouse() {
    const Input& input = scene_.engine().input();
    const std::vector<PointerEvent> events = input.pointerEvents();
    for (const PointerEvent& e : events) {
        mouse_.hover(e.position);
        if (e.down)
            mouse_.press(e.position);
        else
            mouse_.release(e.position);
    }
    const Vec2 position = input.pointerPosition();
    mouse_.hover(position);
    mouse_.drag(position);
}

void UiSystem::dispatchTouches(const std::vector<Touch>& touches) {
    std::set<int> present;
    for (const Touch& touch : touches) {
        present.insert(touch.fingerId);
        UiPointer& finger = fingers_.try_emplace(touch.fingerId, picker_).first->second;
        // A finger hovers only while it is down: it enters on touching and leaves on lifting.
        finger.hover(touch.position);
        switch (touch.phase) {
        case TouchPhase::Began:
            finger.press(touch.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            finger.drag(touch.position);
            break;
        case TouchPhase::Ended:
            finger.release(touch.position);
            finger.leave();
            fingers_.erase(touch.fingerId);
            present.erase(touch.fingerId);
            break;
        }
    }
    // A finger that vanished without ending (a new scene's input, a backend reset) just leaves.
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        it->second.cancel();
        it->second.leave();
        it = fingers_.erase(it);
    }
}

std::optional<Vec2> UiSystem::tapPoint(GameObject& widget) {
    if (!WidgetPicker::isShown(widget)) return std::nullopt;
    const auto* rt = widget.get<RectTransform>();
    if (!rt) return std::nullopt;
    return rt->screenCenter();
}

} // namespace hf
