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

void registerUiComponents(ClassRegistry& registry) {
    registry.add<RectTransform>("RectTransform");
    registry.add<Canvas>("Canvas");
    registry.add<Text>("Text");
    registry.add<Image>("Image");
    registry.add<Button>("Button");
    registry.add<PointerEvents>("PointerEvents");
    registry.add<Slider>("Slider");
    registry.add<Joystick>("Joystick");
    registry.add<TouchField>("TouchField");
}

std::unique_ptr<SceneSystem> makeUiSystem(Scene& scene) {
    return std::make_unique<UiSystem>(scene);
}

} // namespace hf
