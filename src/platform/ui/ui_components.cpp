/*
 * Lists the widget classes by name for the registry and builds the pointer system behind its base
 * type, so callers need no widget headers.
 */
#include "platform/ui/ui_components.h"

#include "platform/core/class_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_field.h"
#include "platform/ui/ui_system.h"

namespace hf {

// PointerControl is absent because it is abstract; only the concrete controls are listed.
void registerUiComponents(ClassRegistry& registry) {
    HF_REGISTER(registry, RectTransform);
    HF_REGISTER(registry, Canvas);
    HF_REGISTER(registry, Text);
    HF_REGISTER(registry, Image);
    HF_REGISTER(registry, Button);
    HF_REGISTER(registry, PointerEvents);
    HF_REGISTER(registry, Slider);
    HF_REGISTER(registry, Joystick);
    HF_REGISTER(registry, TouchField);
}

// The system keeps a reference to the scene, which must outlive it.
std::unique_ptr<SceneSystem> makeUiSystem(Scene& scene) {
    return std::make_unique<UiSystem>(scene);
}

} // namespace hf
