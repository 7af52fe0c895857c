/*
 * Sorts SDL events by type to the keyboard, mouse and finger handlers and offers the rest to the
 * controllers. Keyboard, mouse and pads share keys_ under separate holder ids, while the pointer
 * and touches go straight to Input. What is down is remembered here, in pointerHeld_ and the two
 * finger maps, so that releaseAll() can send the matching ends. Positions depend on the sizes last
 * given to setViewport().
 */
#include "platform/desktop/input/sdl_input.h"

#include "platform/desktop/input/detail/sdl_key_names.h"
#include "platform/input/input.h"

#include <SDL_touch.h>

#include <set>

namespace hf {

SdlInput::SdlInput(GameControllers::LogLine log) : controllers_(std::move(log)) {}

void SdlInput::setViewport(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    drawable_ = glm::vec2(drawableSize);
    mouseScale_ = glm::vec2(1.0f);
    // A 1280x720 window with a 2560x1440 drawable gives a scale of 2, so a click at (100, 50)
    // lands on pixel (200, 100). A window size of zero keeps the scale at 1 instead of dividing by
    // it.
    if (windowSize.x > 0 && windowSize.y > 0) mouseScale_ = drawable_ / glm::vec2(windowSize);
}

void SdlInput::setMouseLook(bool on, Input& input) {
    if (on == mouseLook_) return;
    mouseLook_ = on;
    // The button changes jobs: what it held in its old one lets go, and a button still down
    // presses nothing in the new one until it is pressed again.
    if (on && pointerHeld_) {
        pointerHeld_ = false;
        input.pointerEvent(pointer_, false);
    }
    if (!on) keys_.releaseHolder(input, kMouse);
}

bool SdlInput::handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key(event.key, input);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouseButton(event.button, input);
        return true;
    case SDL_MOUSEMOTION:
        mouseMotion(event.motion, input);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        finger(event.tfinger, event.type, input);
        return true;
    default:
        // Events of no input kind end up here too; the controllers answer false for them, and the
        // caller learns that they were not taken.
        return controllers_.handle(event, input, keys_);
    }
}

void SdlInput::frame(float seconds, Input& input) { controllers_.frame(input, seconds); }

void SdlInput::releaseAll(Input& input) {
    keys_.releaseAll(input);
    controllers_.releaseAll(input, keys_);
    if (pointerHeld_) {
        pointerHeld_ = false;
        input.pointerEvent(pointer_, false);
    }
    for (const auto& [id, position] : fingerPositions_)
        input.touchEvent(id, position, TouchPhase::Ended);
    // With the maps empty, a finger still on the glass is unknown to finger(), which ignores its
    // motion and lift until it goes down again.
    fingers_.clear();
    fingerPositions_.clear();
}

void SdlInput::key(const SDL_KeyboardEvent& e, Input& input) {
    if (e.repeat) return;
    const std::string name = keyNameFor(e.keysym);
    // A key without a name is dropped before deviceUsed, so it does not make the keyboard the last
    // device used.
    if (name.empty()) return;
    if (e.state == SDL_PRESSED) {
        input.deviceUsed(InputDevice::KeyboardMouse);
        keys_.press(input, name, kKeyboard);
    } else {
        keys_.release(input, name, kKeyboard);
    }
}

glm::vec2 SdlInput::windowToPixels(float x, float y) const { return glm::vec2(x, y) * mouseScale_; }

void SdlInput::mouseButton(const SDL_MouseButtonEvent& e, Input& input) {
    // A touch already arrives as a finger.
    if (e.which == SDL_TOUCH_MOUSEID) return;
    if (e.button != SDL_BUTTON_LEFT) return;
    const bool down = e.state == SDL_PRESSED;
    if (down) input.deviceUsed(InputDevice::KeyboardMouse);
    if (mouseLook_) {
        // Looking around with the cursor captured, a click is the E key: take, drop, use.
        if (down)
            keys_.press(input, kClickKey, kMouse);
        else
            keys_.release(input, kClickKey, kMouse);
        return;
    }
    pointer_ = windowToPixels(static_cast<float>(e.x), static_cast<float>(e.y));
    // Drops an up whose down was never sent as a pointer press: a button pressed during mouse look
    // and lifted after it ended finds pointerHeld_ false already. The same holds after
    // releaseAll().
    if (down == pointerHeld_) return;
    pointerHeld_ = down;
    input.pointerEvent(pointer_, down);
}

void SdlInput::mouseMotion(const SDL_MouseMotionEvent& e, Input& input) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    // SDL reports a still mouse too (a warp, relative mode switched); only a moved one counts.
    if (e.xrel != 0 || e.yrel != 0) input.deviceUsed(InputDevice::KeyboardMouse);
    if (mouseLook_) {
        const glm::vec2 delta =
            windowToPixels(static_cast<float>(e.xrel), static_cast<float>(e.yrel));
        // SDL's y grows downwards and the drag's upwards: at a scale of 2, a motion of (3, -4)
        // becomes (6, 8).
        input.addScriptedDrag({delta.x, -delta.y});
        return;
    }
    pointer_ = windowToPixels(static_cast<float>(e.x), static_cast<float>(e.y));
    input.pointerMove(pointer_);
}

// A finger already known keeps its id. Otherwise the search starts at 0: with ids 0, 1 and 2 down,
// lifting 1 frees it, and the next finger gets 1 rather than 3.
int SdlInput::fingerIdFor(SDL_TouchID touch, SDL_FingerID finger) {
    if (auto it = fingers_.find({touch, finger}); it != fingers_.end()) return it->second;
    std::set<int> used;
    for (const auto& [key, id] : fingers_) used.insert(id);
    int id = 0;
    while (used.count(id)) ++id;
    fingers_.emplace(std::make_pair(touch, finger), id);
    return id;
}

void SdlInput::finger(const SDL_TouchFingerEvent& e, Uint32 type, Input& input) {
    // The mouse already arrives as the pointer.
    if (e.touchId == SDL_MOUSE_TOUCHID) return;
    // SDL gives fingers as fractions of the window, so (0.5, 0.25) on a 1280x720 drawable is pixel
    // (640, 180); mouseScale_ plays no part.
    const glm::vec2 position = glm::vec2(e.x, e.y) * drawable_;
    const auto key = std::make_pair(e.touchId, e.fingerId);
    input.deviceUsed(InputDevice::Touch);
    if (type == SDL_FINGERDOWN) {
        const int id = fingerIdFor(e.touchId, e.fingerId);
        fingerPositions_[id] = position;
        input.touchEvent(id, position, TouchPhase::Began);
        return;
    }
    const auto it = fingers_.find(key);
    if (it == fingers_.end()) return; // a finger that went down before we looked (focus, start)
    const int id = it->second;
    if (type == SDL_FINGERMOTION) {
        fingerPositions_[id] = position;
        input.touchEvent(id, position, TouchPhase::Moved);
        return;
    }
    input.touchEvent(id, position, TouchPhase::Ended);
    // Forgetting the finger is what frees its id for the next one; both maps must drop it
    // together, or releaseAll() would end a touch that is already over.
    fingers_.erase(it);
    fingerPositions_.erase(id);
}

} // namespace hf
