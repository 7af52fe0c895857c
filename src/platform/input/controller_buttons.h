// A game controller as the game reads it, whatever sends it (SDL or an input file): its buttons by
// their place on the pad and the game key each presses, and its two sticks after the dead zone.
// The left stick holds the on-screen joystick; the right one drags the look area at a fixed speed.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <span>
#include <string_view>

namespace hf {

class Input;

// By place, not by the letter printed on it: south is the bottom face button on every pad.
enum class ControllerButton {
    South,
    East,
    West,
    North,
    Start,
    Back,
    LeftStick,
    RightStick,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};

// The names input files give the buttons ("south", "dpad_up", ...), in the enum's order.
std::span<const std::string_view> controllerButtonNames();
std::string_view controllerButtonName(ControllerButton button);
std::optional<ControllerButton> controllerButtonNamed(std::string_view name);

// The game key a button presses ("" for a button the game leaves alone).
std::string_view controllerKeyFor(ControllerButton button);

// What the pads look like, for the label the game shows for the south button.
enum class ControllerFamily { Unknown, Xbox, PlayStation, Nintendo };
std::string_view southButtonLabel(ControllerFamily family);

// A stick's radial dead zone, as a fraction of full tilt.
inline constexpr float kStickDeadZone = 0.2f;
// The look area's drag at full tilt of the right stick, in pixels per second.
inline constexpr float kStickLookSpeed = 900.0f;

// A stick's tilt (each axis -1..1, y up) as the game reads it: zero inside the dead zone, then
// rising from 0 at its edge to length 1 at full tilt, in the stick's direction.
glm::vec2 stickValue(glm::vec2 tilt, float deadZone = kStickDeadZone);

// What the sticks do to the game, for SDL's pads and input files alike; both take sticks as
// stickValue gives them (several pads added up are cut back to length 1).
// The left stick holds the on-screen joystick until it is held otherwise.
void holdLeftStick(Input& input, glm::vec2 value);
// The right stick drags the look area for a frame of `seconds` (call once a frame, before the
// engine's).
void turnByRightStick(Input& input, glm::vec2 value, float seconds);

} // namespace hf
