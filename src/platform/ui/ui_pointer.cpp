/*
 * Turns one pointer's positions into enter, leave, press, release and click operations on widgets.
 * Each point goes through the picker to the topmost target and then up to the object that handles
 * it. What a press finds is remembered, so drags and the release go there and not to whatever lies
 * under the pointer later. The address of this object is the holder key given to controls, so it
 * must not move while it holds one.
 */
#include "platform/ui/detail/ui_pointer.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/detail/widget_picker.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/slider.h"

namespace hf {

namespace {

template <class T>
T* enabledOn(GameObject* object) {
    if (!object) return nullptr;
    for (T* c : object->getAll<T>())
        if (c->enabled()) return c;
    return nullptr;
}

} // namespace

void UiPointer::hover(Vec2 screenPoint) {
    setHovered(WidgetPicker::handlerOf(picker_.topmostAt(screenPoint)));
}

void UiPointer::setHovered(GameObject* handler) {
    GameObject* previous = hovered_.get();
    if (handler == previous) return;
    // Updated before the operations run, so they find the new hover state in place.
    hovered_ = handler;
    // A widget that was entered always hears that it was left, even if it was hidden meanwhile.
    if (auto* events = enabledOn<PointerEvents>(previous)) events->onExit.invoke();
    if (auto* events = enabledOn<PointerEvents>(handler)) events->onEnter.invoke();
}

void UiPointer::press(Vec2 screenPoint) {
    GameObject* handler = WidgetPicker::handlerOf(picker_.topmostAt(screenPoint));
    // Lets go of a control still held from an earlier press, since control_ can track just one.
    cancel();
    pressed_ = handler;
    slider_ = enabledOn<Slider>(handler);
    // A control held by another pointer refuses, and control_ then stays null; onDown is still
    // invoked.
    if (auto* control = enabledOn<PointerControl>(handler);
        control && control->press(this, screenPoint))
        control_ = control;
    if (auto* events = enabledOn<PointerEvents>(handler)) events->onDown.invoke();
    // Fetched again through the reference because onDown has run in between.
    if (Slider* slider = slider_.get()) slider->setValueFromPointer(screenPoint);
}

void UiPointer::release(Vec2 screenPoint) {
    GameObject* pressed = pressed_.get();
    // The press is forgotten before any operation runs, so a second release without a new press
    // does nothing.
    pressed_ = nullptr;
    slider_ = nullptr;
    cancel();
    if (!pressed) return;
    if (auto* events = enabledOn<PointerEvents>(pressed)) events->onUp.invoke();
    // Look again: onUp may have changed what is under the pointer.
    if (WidgetPicker::handlerOf(picker_.topmostAt(screenPoint)) != pressed) return;
    if (auto* button = enabledOn<Button>(pressed); button && button->interactable)
        button->onClick.invoke();
}

void UiPointer::drag(Vec2 screenPoint) {
    if (Slider* slider = slider_.get(); slider && slider->enabled())
        slider->setValueFromPointer(screenPoint);
    if (PointerControl* control = control_.get()) control->drag(this, screenPoint);
}

void UiPointer::cancel() {
    if (PointerControl* control = control_.get()) control->release(this);
    control_ = nullptr;
}

void UiPointer::leave() { setHovered(nullptr); }

} // namespace hf
