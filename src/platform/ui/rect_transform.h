// RectTransform: where an interface widget sits, laid out against its parent rectangle (the
// nearest ancestor's RectTransform, or the whole screen at the top) by anchors, a pivot and a size
// difference, then moved by the object's local position (canvas units, y up). The outermost
// canvas's own RectTransform always spans the screen, whatever its values say.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/rect.h"

namespace hf {

class RectTransform final : public Component {
public:
    FIELDS((Vec2, anchorMin, Vec2(0.5f)),
           (Vec2, anchorMax, Vec2(0.5f)),
           (Vec2, pivot, Vec2(0.5f)),
           (Vec2, sizeDelta, Vec2(0.0f)))

    // In canvas units, y up, with x/y the bottom-left corner of the screen at (0, 0).
    Rect canvasRect() const;
    // In screen pixels, y down, with x/y the top-left corner (the pointer convention).
    Rect screenRect() const;
    Vec2 screenCenter() const { return screenRect().center(); }
};

} // namespace hf
