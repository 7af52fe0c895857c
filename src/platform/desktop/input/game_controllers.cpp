/*
 * Keeps the last reported axis values of each pad, keyed by SDL's joystick instance id, and turns
 * them into game input at two moments. Button events act at once in handle(), while stick values
 * are only stored there and wait for frame(), which adds up the sticks of the connected pads. Each
 * pad presses keys under its own holder id, so unplugging one can let go of its keys by that id.
 */
#include "platform/desktop/input/detail/game_controllers.h"

#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hf {

namespace {

// Holder ids of controllers sit apart from the keyboard's (0).
KeyPresses::Holder holderOf(SDL_JoystickID id) { return 1 + static_cast<KeyPresses::Holder>(id); }

// Buttons without a row here press nothing. The size is written by hand: a row too many fails to
// compile, but a size above the number of rows would add zeroed entries without a warning.
constexpr std::array<std::pair<SDL_GameControllerButton, ControllerButton>, 12> kButtonPlaces{{
    {SDL_CONTROLLER_BUTTON_A, ControllerButton::South},
    {SDL_CONTROLLER_BUTTON_B, ControllerButton::East},
    {SDL_CONTROLLER_BUTTON_X, ControllerButton::West},
    {SDL_CONTROLLER_BUTTON_Y, ControllerButton::North},
    {SDL_CONTROLLER_BUTTON_START, ControllerButton::Start},
    {SDL_CONTROLLER_BUTTON_BACK, ControllerButton::Back},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, ControllerButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, ControllerButton::RightStick},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, ControllerButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, ControllerButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, ControllerButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, ControllerButton::DpadRight},
}};

// A Sint16 reaches one step further down than up: -32768 / 32767 is just below -1, and the clamp
// brings it back to -1. A raw 16384 gives about 0.5.
float axisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

bool isLeftStick(Uint8 axis) {
    return axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY;
}
bool isRightStick(Uint8 axis) {
    return axis == SDL_CONTROLLER_AXIS_RIGHTX || axis == SDL_CONTROLLER_AXIS_RIGHTY;
}

} // namespace

std::optional<ControllerButton> controllerButtonOf(SDL_GameControllerButton button) {
    for (const auto& [b, place] : kButtonPlaces)
        if (b == button) return place;
    return std::nullopt;
}

// SDL reports a stick pushed away from the player as negative y, so (0, -1) becomes (0, 1).
glm::vec2 stickTilt(float x, float y) { return {x, -y}; }

ControllerFamily controllerFamilyOf(SDL_GameControllerType type) {
    switch (type) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE:
        return ControllerFamily::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
        return ControllerFamily::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
        return ControllerFamily::Nintendo;
    default:
        return ControllerFamily::Unknown;
    }
}

GameControllers::GameControllers(LogLine log) : log_(std::move(log)) {}

GameControllers::~GameControllers() {
    for (auto& [id, pad] : pads_)
        if (pad.device) SDL_GameControllerClose(pad.device);
}

// The first use of an id creates a pad with no device, an Unknown family and centred axes, which
// is how events from a pad that was never opened still work.
GameControllers::Pad& GameControllers::pad(SDL_JoystickID id) { return pads_[id]; }

void GameControllers::open(int deviceIndex) {
    SDL_GameController* device = SDL_GameControllerOpen(deviceIndex);
    if (!device) {
        if (log_)
            log_(std::string("INPUT: a game controller could not be opened: ") + SDL_GetError());
        return;
    }
    // The device index is only good for opening; axis, button and removal events carry the
    // instance id, so the map is keyed by that.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(device));
    Pad& p = pad(id);
    // SDL counts opens and returns the same handle for a device already open, so the close below
    // only undoes this second open.
    if (p.device) {
        // SDL announces controllers present at start-up again; keep the handle we have.
        SDL_GameControllerClose(device);
        return;
    }
    p.device = device;
    p.family = controllerFamilyOf(SDL_GameControllerGetType(device));
    const char* name = SDL_GameControllerName(device);
    if (log_) log_(std::string("INPUT: game controller connected: ") + (name ? name : "unnamed"));
}

// The keys are let go here, but the sticks are not: once the pad is erased, the next frame()
// leaves it out of its sum and sends the changed left stick. A removal for an unknown id does
// nothing.
void GameControllers::close(SDL_JoystickID id, Input& input, KeyPresses& keys) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    keys.releaseHolder(input, holderOf(id));
    if (it->second.device) SDL_GameControllerClose(it->second.device);
    pads_.erase(it);
    if (log_) log_("INPUT: game controller disconnected");
}

bool GameControllers::handle(const SDL_Event& event, Input& input, KeyPresses& keys) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        open(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        close(event.cdevice.which, input, keys);
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        const Uint8 axis = event.caxis.axis;
        // Guards the write into the fixed axes array; the event still counts as taken.
        if (axis >= SDL_CONTROLLER_AXIS_MAX) return true;
        Pad& p = pad(event.caxis.which);
        // The value is stored before the test below, because leftStick() and rightStick() read it
        // back from the pad. Both test the whole stick, so a small change in x counts while y is
        // pushed. A trigger belongs to neither stick and does not count as use.
        p.axes[axis] = axisValue(event.caxis.value);
        // A stick resting inside its dead zone (or drifting there) is not the player using it.
        const bool pushed = (isLeftStick(axis) && leftStick(p) != glm::vec2(0.0f)) ||
                            (isRightStick(axis) && rightStick(p) != glm::vec2(0.0f));
        if (pushed) input.deviceUsed(InputDevice::Controller, p.family);
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        Pad& p = pad(event.cbutton.which);
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        // Noted before the key lookup, so a button with no game key still makes the controller the
        // last device used.
        if (down) input.deviceUsed(InputDevice::Controller, p.family);
        const auto button =
            controllerButtonOf(static_cast<SDL_GameControllerButton>(event.cbutton.button));
        const std::string_view key = button ? controllerKeyFor(*button) : std::string_view{};
        if (key.empty()) return true;
        if (down)
            keys.press(input, key, holderOf(event.cbutton.which));
        else
            keys.release(input, key, holderOf(event.cbutton.which));
        return true;
    }
    default:
        return false;
    }
}

glm::vec2 GameControllers::leftStick(const Pad& p) {
    return stickValue(
        stickTilt(p.axes[SDL_CONTROLLER_AXIS_LEFTX], p.axes[SDL_CONTROLLER_AXIS_LEFTY]));
}

glm::vec2 GameControllers::rightStick(const Pad& p) {
    return stickValue(
        stickTilt(p.axes[SDL_CONTROLLER_AXIS_RIGHTX], p.axes[SDL_CONTROLLER_AXIS_RIGHTY]));
}

// Sticks of several pads are added: one held fully left and another fully right give (-1, 0) + (1,
// 0) = (0, 0), no movement.
void GameControllers::frame(Input& input, float seconds) {
    glm::vec2 move(0.0f);
    glm::vec2 look(0.0f);
    for (const auto& [id, p] : pads_) {
        move += leftStick(p);
        look += rightStick(p);
    }
    // Only a change is sent, so the stick leaves an input file's stick alone until it moves.
    if (move != lastLeftStick_) {
        holdLeftStick(input, move);
        lastLeftStick_ = move;
    }
    // Passed on each frame, unlike the left stick, since a tilt held steady must keep turning the
    // view for as long as the frame lasts.
    turnByRightStick(input, look, seconds);
}

// With the axes zeroed, the closing frame() sees a sum of zero and sends it if the left stick was
// held; zero seconds leave no time to turn the view. Devices stay open, and a stick still tilted
// counts as centred until SDL reports its next motion.
void GameControllers::releaseAll(Input& input, KeyPresses& keys) {
    for (auto& [id, p] : pads_) {
        keys.releaseHolder(input, holderOf(id));
        p.axes.fill(0.0f);
    }
    frame(input, 0.0f);
}

} // namespace hf
