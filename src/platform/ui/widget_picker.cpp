#include "platform/ui/detail/widget_picker.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_control.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace hf {

namespace {

template <class T>
bool hasEnabled(const GameObject& object) {
    for (T* c : object.getAll<T>())
        if (c->enabled()) return true;
    return false;
}

bool handles(const GameObject& object) {
    return hasEnabled<Button>(object) || hasEnabled<PointerEvents>(object) ||
           hasEnabled<Slider>(object) || hasEnabled<PointerControl>(object);
}

// A widget is hit through its graphics; a control whose image is switched off is hidden and takes
// no pointer (the sit and stand buttons share one place). A control without graphics still does.
bool isTarget(const GameObject& object) {
    bool hasGraphic = false;
    for (Image* image : object.getAll<Image>()) {
        if (image->enabled() && image->raycastTarget) return true;
        hasGraphic = true;
    }
    for (Text* text : object.getAll<Text>()) {
        if (text->enabled() && text->raycastTarget) return true;
        hasGraphic = true;
    }
    return !hasGraphic && handles(object);
}

struct Pick {
    GameObject* object = nullptr;
    int sortingOrder = 0;
};

// Depth first in hierarchy order, so each later candidate draws over the ones before it.
void visit(GameObject& object, const Canvas* canvas, Vec2 point, Pick& best) {
    if (!object.activeSelf()) return;
    if (const Canvas* own = object.get<Canvas>()) {
        if (!own->enabled()) return;
        canvas = own;
    }
    if (canvas && isTarget(object)) {
        const auto* rt = object.get<RectTransform>();
        if (rt && rt->screenRect().contains(point) &&
            (!best.object || canvas->sortingOrder >= best.sortingOrder))
            best = {&object, canvas->sortingOrder};
    }
    for (Transform* child : object.transform().children())
        visit(child->gameObject(), canvas, point, best);
}

} // namespace

GameObject* WidgetPicker::topmostAt(Vec2 screenPoint) const {
    // Only what lies under a canvas is hit; a scene without one need not be walked.
    if (scene_.componentsOf<Canvas>().empty()) return nullptr;
    Pick best;
    for (const auto& object : scene_.objects())
        if (!object->transform().parent()) visit(*object, nullptr, screenPoint, best);
    return best.object;
}

GameObject* WidgetPicker::handlerOf(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (handles(t->gameObject())) return &t->gameObject();
    return nullptr;
}

bool WidgetPicker::isShown(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    bool underCanvas = false;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (Canvas* canvas : t->gameObject().getAll<Canvas>()) {
            if (!canvas->enabled()) return false;
            underCanvas = true;
        }
    }
    return underCanvas;
}

} // namespace hf
