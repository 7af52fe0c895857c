/*
 * Collects device changes in a queue as they arrive and applies them together in beginFrame, so
 * keys, pointer, touches and axes hold still until the next frame. Each event is one alternative
 * of a variant, and applyQueue sends it to the apply overload for its type. beginFrame clears the
 * one-frame state before that and moves the axes after it, since they read the held keys. A touch
 * change that would hide an earlier phase goes back into the queue for the next frame. Look deltas
 * skip the queue and are summed.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <type_traits>

namespace hf {

namespace {

// Either key of a side is enough to push the axis that way.
struct AxisBinding {
    std::string_view name;
    std::array<std::string_view, 2> positiveKeys;
    std::array<std::string_view, 2> negativeKeys;
};

// A row's position is also its index in axes_ and in AxisOverride, so the row count has to match
// kAxisCount.
constexpr std::array<AxisBinding, 2> kAxisBindings{{
    {"Vertical", {"w", "up"}, {"s", "down"}},
    {"Horizontal", {"d", "right"}, {"a", "left"}},
}};

// Float steps of 1/60 s would otherwise leave an axis a hair short of its
// target for one extra frame.
constexpr float kLandingSlack = 1e-4f;

// Folds ASCII letters only and ignores the locale; bytes of multi-byte characters pass through
// unchanged.
std::string lowerKey(std::string_view key) {
    std::string out(key);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::optional<std::size_t> axisIndex(std::string_view name) {
    for (std::size_t i = 0; i < kAxisBindings.size(); ++i) {
        if (kAxisBindings[i].name == name) return i;
    }
    return std::nullopt;
}

// Lands on the target instead of overshooting: from 0.97 towards 1 with a step of 0.05 the result
// is 1, not 1.02.
float moveTowards(float value, float target, float step) {
    if (std::abs(target - value) <= step + kLandingSlack) return target;
    return value + (target > value ? step : -step);
}

} // namespace

bool Input::isAxis(std::string_view name) { return axisIndex(name).has_value(); }

std::vector<std::string_view> Input::axisNames() {
    std::vector<std::string_view> names;
    for (const AxisBinding& b : kAxisBindings) names.push_back(b.name);
    return names;
}

void Input::keyEvent(std::string_view key, bool down) {
    queue_.emplace_back(KeyChange{lowerKey(key), down});
}

void Input::pointerEvent(glm::vec2 position, bool down) {
    queue_.emplace_back(PointerButton{position, down});
}

void Input::pointerMove(glm::vec2 position) { queue_.emplace_back(PointerMove{position}); }

void Input::touchEvent(int fingerId, glm::vec2 position, TouchPhase phase) {
    // Stationary is what a persisting touch becomes on its own; nothing to queue.
    if (phase == TouchPhase::Stationary) return;
    queue_.emplace_back(TouchChange{fingerId, position, phase});
}

void Input::setAxisOverride(std::string_view axis, std::optional<float> rawTarget) {
    const auto index = axisIndex(axis);
    if (!index) return;
    if (rawTarget) {
        // A NaN would survive the clamp and stick in the axis value. The bad target is dropped,
        // and an earlier override stays in force.
        if (!std::isfinite(*rawTarget)) return;
        rawTarget = std::clamp(*rawTarget, -1.0f, 1.0f);
    }
    queue_.emplace_back(AxisOverride{*index, rawTarget});
}

void Input::setScriptedJoystick(std::optional<glm::vec2> value) {
    queue_.emplace_back(JoystickChange{value});
}

void Input::setControllerStick(glm::vec2 value) {
    // Unlike a bad axis target, a bad stick value counts as letting go, because zero means at
    // rest.
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) value = glm::vec2(0.0f);
    queue_.emplace_back(ControllerStickChange{value});
}

void Input::addScriptedDrag(glm::vec2 delta) { pendingDrag_ += delta; }

void Input::deviceUsed(InputDevice device, ControllerFamily family) {
    queue_.emplace_back(DeviceUse{device, family});
}

void Input::beginFrame(float unscaledDt) {
    keysDown_.clear();
    keysUp_.clear();
    pointerDown_ = false;
    pointerUp_ = false;
    pointerEvents_.clear();
    // Runs before the queue so that an Ended touch lasts one frame, and so that this frame's moves
    // add to a zeroed delta.
    advanceTouches();

    scriptedDrag_ = pendingDrag_;
    pendingDrag_ = glm::vec2(0.0f);

    applyQueue();
    carried_ = queue_.size(); // only touch changes that wait for the next frame are left

    // A negative step would push the axes away from their targets, and a NaN would stay in their
    // values.
    const float dt = std::isfinite(unscaledDt) ? std::max(unscaledDt, 0.0f) : 0.0f;
    advanceAxes(dt);
}

std::span<const Input::QueuedEvent> Input::queuedEvents() const {
    // Waiting touch changes sit at the front, because applyQueue puts them back before anything
    // new can arrive. With one waiting and two new events, the span covers the last two.
    return std::span<const QueuedEvent>(queue_).subspan(std::min(carried_, queue_.size()));
}

void Input::applyQueue() {
    std::vector<QueuedEvent> events;
    // Emptying queue_ first lets the loop push waiting changes back without disturbing the list it
    // walks.
    events.swap(queue_);

    // Once one change of a finger waits for the next frame, its later changes wait too,
    // so they keep their order.
    std::set<int> deferredFingers;
    for (QueuedEvent& event : events) {
        if (const auto* touch = std::get_if<TouchChange>(&event)) {
            // Began, Ended, Began of one finger in a single frame spreads over three: the first
            // shows Began, the second Ended, the third Began again.
            if (deferredFingers.count(touch->fingerId) != 0 || !apply(*touch)) {
                deferredFingers.insert(touch->fingerId);
                queue_.push_back(std::move(event));
            }
            continue;
        }
        std::visit(
            [this](const auto& e) {
                // TouchChange is handled above, where its bool result matters; the visitor must
                // still compile for it.
                if constexpr (!std::is_same_v<std::decay_t<decltype(e)>, TouchChange>) apply(e);
            },
            event);
    }
}

void Input::apply(const KeyChange& e) {
    if (e.down) {
        // Key repeat from the backend is not a new press.
        if (keysHeld_.insert(e.key).second) keysDown_.insert(e.key);
    } else if (keysHeld_.erase(e.key) != 0) {
        // Only a key that was held reports a release. Pressed and released within one frame, it is
        // in both keysDown_ and keysUp_.
        keysUp_.insert(e.key);
    }
}

void Input::apply(const PointerButton& e) {
    pointerPosition_ = e.position;
    // The position is taken even when the button state repeats, but a repeat makes no event.
    if (e.down == pointerHeld_) return;
    pointerHeld_ = e.down;
    (e.down ? pointerDown_ : pointerUp_) = true;
    pointerEvents_.push_back(PointerEvent{e.position, e.down});
}

void Input::apply(const PointerMove& e) { pointerPosition_ = e.position; }

bool Input::apply(const TouchChange& e) {
    Touch* touch = findTouch(e.fingerId);
    switch (e.phase) {
    case TouchPhase::Began:
        if (touch == nullptr) {
            touches_.push_back(Touch{e.fingerId, e.position, glm::vec2(0.0f), TouchPhase::Began});
            return true;
        }
        // The id is reused right after an end: let this frame show the end.
        if (touch->phase == TouchPhase::Ended) return false;
        *touch = Touch{e.fingerId, e.position, glm::vec2(0.0f), TouchPhase::Began};
        return true;
    case TouchPhase::Moved:
        if (touch == nullptr || touch->phase == TouchPhase::Ended) return true;
        // Several moves in one frame add up: from x 10 to 13 to 18 gives a delta of 8.
        touch->delta += e.position - touch->position;
        touch->position = e.position;
        if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
        return true;
    case TouchPhase::Ended:
        if (touch == nullptr) return true;
        // A tap that begins and ends within one frame still shows Began for a frame,
        // then Ended on the next, so nobody misses either.
        if (touch->phase == TouchPhase::Began) return false;
        touch->delta += e.position - touch->position;
        touch->position = e.position;
        touch->phase = TouchPhase::Ended;
        return true;
    case TouchPhase::Stationary:
        return true;
    }
    return true;
}

void Input::apply(const AxisOverride& e) { axes_[e.axis].overrideTarget = e.target; }

void Input::apply(const JoystickChange& e) { scriptedJoystick_ = e.value; }

void Input::apply(const ControllerStickChange& e) { controllerStick_ = e.value; }

void Input::apply(const DeviceUse& e) {
    lastDevice_ = e.device;
    // The label outlives a switch to keyboard or touch; only another controller use replaces it.
    if (e.device == InputDevice::Controller) controllerSouthLabel_ = southButtonLabel(e.family);
}

std::optional<glm::vec2> Input::scriptedJoystick() const {
    if (scriptedJoystick_) return scriptedJoystick_;
    // A stick at rest leaves the on-screen joystick to the fingers and the mouse.
    if (controllerStick_ != glm::vec2(0.0f)) return controllerStick_;
    return std::nullopt;
}

void Input::advanceTouches() {
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = glm::vec2(0.0f);
    }
}

void Input::advanceAxes(float dt) {
    for (std::size_t i = 0; i < kAxisCount; ++i) {
        AxisState& axis = axes_[i];
        float target = 0.0f;
        if (axis.overrideTarget) {
            target = *axis.overrideTarget;
        } else {
            const AxisBinding& binding = kAxisBindings[i];
            const auto anyHeld = [this](const auto& keys) {
                return std::any_of(keys.begin(), keys.end(),
                                   [this](std::string_view k) { return getKey(k); });
            };
            // Opposite keys held together cancel out to 0.
            target = (anyHeld(binding.positiveKeys) ? 1.0f : 0.0f) -
                     (anyHeld(binding.negativeKeys) ? 1.0f : 0.0f);
        }
        // Reversing direction starts from rest rather than gliding through zero.
        if (target * axis.value < 0.0f) axis.value = 0.0f;
        // A third of a second takes an axis from 0 to 1. At 0.4 with target -1 and dt 0.1, the
        // value restarts at 0 and ends at -0.3.
        axis.value = std::clamp(moveTowards(axis.value, target, kAxisSpeed * dt), -1.0f, 1.0f);
    }
}

// The pointer is good only until touches_ next grows or shrinks.
Touch* Input::findTouch(int fingerId) {
    const auto it = std::find_if(touches_.begin(), touches_.end(),
                                 [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

bool Input::getKey(std::string_view key) const {
    // A key pressed and released within one frame still counts as held for that frame.
    const std::string k = lowerKey(key);
    return keysHeld_.count(k) != 0 || keysDown_.count(k) != 0;
}

bool Input::getKeyDown(std::string_view key) const { return keysDown_.count(lowerKey(key)) != 0; }

bool Input::getKeyUp(std::string_view key) const { return keysUp_.count(lowerKey(key)) != 0; }

float Input::getAxis(std::string_view name) const {
    const auto index = axisIndex(name);
    return index ? axes_[*index].value : 0.0f;
}

} // namespace hf
