// Canvas: the root of a group of interface widgets. Its content is laid out in canvas units that
// scale to the screen by matching heights, so a layout made for the reference resolution keeps its
// proportions on taller or wider screens. Canvases draw (and take pointers) by sortingOrder.
#pragma once

#include "platform/core/component.h"

namespace hf {

class Canvas final : public Component {
public:
    // A reference height of 0 or less would scale the layout by nothing.
    FIELDS((int, sortingOrder, 0), (Vec2, referenceResolution, Vec2{1280.0f, 720.0f}, above(0)))

    // Screen pixels per canvas unit.
    float scale() const;
    // The whole screen in canvas units.
    Vec2 sizeInUnits() const;

    // The outermost canvas on the object or its ancestors: the one whose scale and screen its
    // widgets use. Null when there is none.
    static Canvas* outermostOf(const GameObject& object);
};

} // namespace hf
