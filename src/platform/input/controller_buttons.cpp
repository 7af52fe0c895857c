/*
 * Maps pad buttons to names and game keys through one table, and shapes stick tilts into input for
 * the game. stickValue applies the dead zone to a raw tilt; holdLeftStick and turnByRightStick
 * then limit the result to length 1 and pass it to Input.
 */
#include "platform/input/controller_buttons.h"

#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hf {

namespace {

// Relies on DpadRight staying the enum's last entry; a button added after it would not be counted.
constexpr std::size_t kButtonCount = static_cast<std::size_t>(ControllerButton::DpadRight) + 1;

struct ButtonInfo {
    std::string_view name;
    std::string_view key;
};

// In the enum's order.
constexpr std::array<ButtonInfo, kButtonCount> kButtons{{
    {"south", "e"}, // take, drop, use
    {"east", "c"},  // sit and stand
    {"west", ""},
    {"north", ""},
    {"start", "escape"},         // pause
    {"back", "tab"},             // map
    {"leftstick", "left shift"}, // run
    {"rightstick", ""},
    {"dpad_up", "up"},
    {"dpad_down", "down"},
    {"dpad_left", "left"},
    {"dpad_right", "right"},
}};

// Copied from the table at compile time, so the names cannot drift from it and the span handed out
// stays valid.
constexpr std::array<std::string_view, kButtonCount> kButtonNames = [] {
    std::array<std::string_view, kButtonCount> names{};
    for (std::size_t i = 0; i < kButtonCount; ++i) names[i] = kButtons[i].name;
    return names;
}();

// A value beyond the enum gets the last entry instead of reading past the table.
const ButtonInfo& info(ControllerButton button) {
    return kButtons[std::min(static_cast<std::size_t>(button), kButtonCount - 1)];
}

glm::vec2 clampLength(glm::vec2 v) {
    // NaN fails the comparison below and would pass straight through, so it is caught first.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return glm::vec2(0.0f);
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

} // namespace

std::span<const std::string_view> controllerButtonNames() { return kButtonNames; }

std::string_view controllerButtonName(ControllerButton button) { return info(button).name; }

std::optional<ControllerButton> controllerButtonNamed(std::string_view name) {
    for (std::size_t i = 0; i < kButtonCount; ++i)
        if (kButtons[i].name == name) return static_cast<ControllerButton>(i);
    return std::nullopt;
}

std::string_view controllerKeyFor(ControllerButton button) { return info(button).key; }

std::string_view southButtonLabel(ControllerFamily family) {
    switch (family) {
    case ControllerFamily::PlayStation:
        return "\u2715"; // the cross; DejaVu Sans draws it
    case ControllerFamily::Nintendo:
        return "B"; // those pads print B where the others print A
    case ControllerFamily::Xbox:
    case ControllerFamily::Unknown:
        break;
    }
    return "A";
}

glm::vec2 stickValue(glm::vec2 tilt, float deadZone) {
    if (!std::isfinite(tilt.x) || !std::isfinite(tilt.y)) return glm::vec2(0.0f);
    const float length = glm::length(tilt);
    if (length <= deadZone || length <= 0.0f) return glm::vec2(0.0f);
    // Rescales what lies beyond the dead zone: with 0.2, a tilt of (0.6, 0) gives 0.4 / 0.8 = 0.5.
    // The cap handles corners, where (1, 1) has length 1.41 and comes out at length 1.
    const float scaled = std::min((length - deadZone) / (1.0f - deadZone), 1.0f);
    return tilt / length * scaled;
}

void holdLeftStick(Input& input, glm::vec2 value) { input.setControllerStick(clampLength(value)); }

void turnByRightStick(Input& input, glm::vec2 value, float seconds) {
    // A negative or non-finite time counts as 0, so it cannot turn the view. At full tilt, 0.02
    // seconds drags 900 × 0.02 = 18 pixels.
    const float dt = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    value = clampLength(value);
    if (value != glm::vec2(0.0f)) input.addScriptedDrag(value * kStickLookSpeed * dt);
}

} // namespace hf
