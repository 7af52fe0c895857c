#include "platform/ui/canvas.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace hf {

float Canvas::scale() const {
    const float screenHeight = static_cast<float>(engine().screenSize().y);
    // A broken reference size would divide by zero; treat it as one unit per pixel.
    if (!(referenceResolution.y > 0.0f) || !(screenHeight > 0.0f)) return 1.0f;
    return screenHeight / referenceResolution.y;
}

Vec2 Canvas::sizeInUnits() const { return Vec2(engine().screenSize()) / scale(); }

Canvas* Canvas::outermostOf(const GameObject& object) {
    Canvas* found = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* canvas = t->gameObject().get<Canvas>()) found = canvas;
    return found;
}

} // namespace hf
