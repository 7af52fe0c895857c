/*
 * Computes a widget's rectangle from its ancestors' each time it is asked, with nothing cached.
 * The layout recurses up to the nearest RectTransform above and ends at the outermost canvas or
 * the hierarchy's root, where the whole screen serves as parent. It works in canvas units with y
 * up; screenRect then scales the result to pixels and flips it.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace hf {

namespace {

bool isOutermostCanvasObject(const GameObject& object) {
    Canvas* outermost = Canvas::outermostOf(object);
    return outermost && &outermost->gameObject() == &object;
}

Rect layout(const RectTransform& rt, Vec2 canvasSize) {
    const Rect screen{0.0f, 0.0f, canvasSize.x, canvasSize.y};
    const GameObject& self = rt.gameObject();
    if (isOutermostCanvasObject(self)) return screen;

    Rect parent = screen;
    // Ancestors without a RectTransform are passed over, so their own local positions do not shift
    // the widget.
    for (const Transform* t = self.transform().parent(); t; t = t->parent()) {
        const GameObject& above = t->gameObject();
        if (auto* parentRt = above.get<RectTransform>()) {
            parent = layout(*parentRt, canvasSize);
            break;
        }
        // Objects above the outermost canvas are not part of the interface.
        if (isOutermostCanvasObject(above)) break;
    }

    // In an 800 wide parent at 0, anchors 0 and 1 with sizeDelta -20 give a width of 780; with
    // pivot 0.5 and no offset the pivot point is 400, so the left edge is 10.
    const Vec2 anchorLow = parent.min() + rt.anchorMin * parent.size();
    const Vec2 anchorHigh = parent.min() + rt.anchorMax * parent.size();
    const Vec2 size = anchorHigh - anchorLow + rt.sizeDelta;
    const Vec3 offset = self.transform().localPosition();
    const Vec2 reference = anchorLow + (anchorHigh - anchorLow) * rt.pivot;
    const Vec2 pivotPoint = reference + Vec2(offset.x, offset.y);
    const Vec2 low = pivotPoint - rt.pivot * size;
    return {low.x, low.y, size.x, size.y};
}

} // namespace

Rect RectTransform::canvasRect() const {
    const Canvas* canvas = Canvas::outermostOf(gameObject());
    return layout(*this, canvas ? canvas->sizeInUnits() : Vec2(engine().screenSize()));
}

Rect RectTransform::screenRect() const {
    const Canvas* canvas = Canvas::outermostOf(gameObject());
    const float scale = canvas ? canvas->scale() : 1.0f;
    const float screenHeight = static_cast<float>(engine().screenSize().y);
    const Rect r = canvasRect();
    // Flip y: the rectangle's top edge in canvas units is its top-left corner on screen.
    return {r.x * scale, screenHeight - (r.y + r.height) * scale, r.width * scale,
            r.height * scale};
}

} // namespace hf
