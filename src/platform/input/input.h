// Input: the keys, axes, pointer, touches and look and joystick overrides that scripts read, fed by
// a device backend (SDL, or an input file) and made stable for a whole frame by beginFrame.
#pragma once

#include "platform/input/controller_buttons.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hf {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f}; // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The kind of device the player last used; the game names its controls after it.
enum class InputDevice { KeyboardMouse, Controller, Touch };

// A pointer button change, in the order it happened within the frame.
struct PointerEvent {
    glm::vec2 position{0.0f};
    bool down = false;
};

// What scripts read each frame. A backend queues events at any time; beginFrame
// applies them, so everything a script sees is stable for the whole frame.
class Input {
public:
    static constexpr float kAxisSpeed = 3.0f; // units per second, both rise and return

    // The axis names getAxis knows ("Vertical", "Horizontal").
    static bool isAxis(std::string_view name);
    static std::vector<std::string_view> axisNames();

    // Backend side.
    void keyEvent(std::string_view key, bool down);
    void pointerEvent(glm::vec2 position, bool down);
    void pointerMove(glm::vec2 position);
    void touchEvent(int fingerId, glm::vec2 position, TouchPhase phase);
    void setAxisOverride(std::string_view axis, std::optional<float> rawTarget);
    void setScriptedJoystick(std::optional<glm::vec2> value);
    // A game controller's stick for the on-screen joystick, y up, already past its dead zone
    // (zero at rest); it holds until changed. A script's joystick wins over it.
    void setControllerStick(glm::vec2 value);
    // Look delta for the next frame, in pixels with y up (a script, a controller's stick, or the
    // mouse while it looks around); deltas from several sources add up.
    void addScriptedDrag(glm::vec2 delta);
    // The player used that device (a key or button pressed, the mouse moved or clicked, a stick
    // pushed past its dead zone, a finger down); `family` is the controller's, for its labels.
    void deviceUsed(InputDevice device, ControllerFamily family = ControllerFamily::Unknown);
    void beginFrame(float unscaledDt);

    // Script side. Key names are matched without regard to ASCII case.
    bool getKey(std::string_view key) const;
    bool getKeyDown(std::string_view key) const;
    bool getKeyUp(std::string_view key) const;
    float getAxis(std::string_view name) const;

    glm::vec2 pointerPosition() const { return pointerPosition_; }
    bool pointerHeld() const { return pointerHeld_ || pointerDown_; }
    bool pointerDown() const { return pointerDown_; }
    bool pointerUp() const { return pointerUp_; }
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }

    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }

    const std::vector<Touch>& touches() const { return touches_; }

    // What the on-screen joystick reads instead of a finger: the script's value while a script
    // holds it, else a game controller's stick while it is pushed, else nothing.
    std::optional<glm::vec2> scriptedJoystick() const;
    glm::vec2 controllerStick() const { return controllerStick_; }
    glm::vec2 scriptedDrag() const { return scriptedDrag_; }

    // The device of the last input of the frames so far (keyboard and mouse before any).
    InputDevice lastDevice() const { return lastDevice_; }
    // What the last controller used prints on its south button (the game's "e"): "A" until a
    // controller says otherwise.
    std::string_view controllerSouthLabel() const { return controllerSouthLabel_; }

    // What a backend queues, as beginFrame applies it (a recorder reads them; see queuedEvents).
    struct KeyChange {
        std::string key;
        bool down;
    };
    struct PointerButton {
        glm::vec2 position;
        bool down;
    };
    struct PointerMove {
        glm::vec2 position;
    };
    struct TouchChange {
        int fingerId;
        glm::vec2 position;
        TouchPhase phase;
    };
    struct AxisOverride {
        std::size_t axis;
        std::optional<float> target;
    };
    struct JoystickChange {
        std::optional<glm::vec2> value;
    };
    struct ControllerStickChange {
        glm::vec2 value;
    };
    struct DeviceUse {
        InputDevice device;
        ControllerFamily family;
    };
    using QueuedEvent = std::variant<KeyChange,
                                     PointerButton,
                                     PointerMove,
                                     TouchChange,
                                     AxisOverride,
                                     JoystickChange,
                                     ControllerStickChange,
                                     DeviceUse>;

    // The events queued since the last beginFrame, in the order they came, without a touch change
    // that an earlier frame left waiting (it is applied as that frame queued it); with the look
    // delta they add up to, what the next beginFrame takes. Replaying the same calls before each
    // frame puts the same input in front of the game.
    std::span<const QueuedEvent> queuedEvents() const;
    glm::vec2 pendingDrag() const { return pendingDrag_; }

private:
    struct AxisState {
        float value = 0.0f;
        std::optional<float> overrideTarget;
    };
    static constexpr std::size_t kAxisCount = 2;

    void apply(const KeyChange& e);
    void apply(const PointerButton& e);
    void apply(const PointerMove& e);
    // False when the change must wait for the next frame (see input.cpp).
    bool apply(const TouchChange& e);
    void apply(const AxisOverride& e);
    void apply(const JoystickChange& e);
    void apply(const ControllerStickChange& e);
    void apply(const DeviceUse& e);
    void applyQueue();
    void advanceTouches();
    void advanceAxes(float dt);
    Touch* findTouch(int fingerId);

    std::vector<QueuedEvent> queue_;
    std::size_t carried_ = 0; // how many of queue_ an earlier frame left waiting
    glm::vec2 pendingDrag_{0.0f};

    std::set<std::string, std::less<>> keysHeld_;
    std::set<std::string, std::less<>> keysDown_;
    std::set<std::string, std::less<>> keysUp_;

    glm::vec2 pointerPosition_{0.0f};
    bool pointerHeld_ = false;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    std::vector<PointerEvent> pointerEvents_;
    bool cursorVisible_ = true;

    std::vector<Touch> touches_;

    std::array<AxisState, kAxisCount> axes_{};

    std::optional<glm::vec2> scriptedJoystick_;
    glm::vec2 controllerStick_{0.0f};
    glm::vec2 scriptedDrag_{0.0f};

    InputDevice lastDevice_ = InputDevice::KeyboardMouse;
    std::string_view controllerSouthLabel_ = southButtonLabel(ControllerFamily::Unknown);
};

} // namespace hf
