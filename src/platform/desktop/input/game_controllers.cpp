#include "platform/desktop/input/detail/game_controllers.h"

#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hf {

namespace {

// Holder ids of controllers sit apart from the keyboard's (0).
KeyPresses::Holder holderOf(SDL_JoystickID id) { return 1 + static_cast<KeyPresses::Holder>(id); }

constexpr std::array<std::pair<SDL_GameControllerButton, std::string_view>, 9> kButtonKeys{{
    {SDL_CONTROLLER_BUTTON_A, "e"},                  // south: take, drop, use
    {SDL_CONTROLLER_BUTTON_B, "c"},                  // east: sit and stand
    {SDL_CONTROLLER_BUTTON_START, "escape"},         // pause
    {SDL_CONTROLLER_BUTTON_BACK, "tab"},             // map
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "left shift"}, // run
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "right"},
}};

float axisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

glm::vec2 clampLength(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

} // namespace

glm::vec2 stickValue(glm::vec2 raw, float deadZone) {
    if (!std::isfinite(raw.x) || !std::isfinite(raw.y)) return glm::vec2(0.0f);
    const glm::vec2 up(raw.x, -raw.y);
    const float length = glm::length(up);
    if (length <= deadZone || length <= 0.0f) return glm::vec2(0.0f);
    const float scaled = std::min((length - deadZone) / (1.0f - deadZone), 1.0f);
    return up / length * scaled;
}

std::string_view controllerKeyFor(SDL_GameControllerButton button) {
    for (const auto& [b, key] : kButtonKeys)
        if (b == button) return key;
    return {};
}

GameControllers::GameControllers(LogLine log) : log_(std::move(log)) {}

GameControllers::~GameControllers() {
    for (auto& [id, pad] : pads_)
        if (pad.device) SDL_GameControllerClose(pad.device);
}

GameControllers::Pad& GameControllers::pad(SDL_JoystickID id) { return pads_[id]; }

void GameControllers::open(int deviceIndex) {
    SDL_GameController* device = SDL_GameControllerOpen(deviceIndex);
    if (!device) {
        if (log_)
            log_(std::string("INPUT: a game controller could not be opened: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(device));
    Pad& p = pad(id);
    if (p.device) {
        // SDL announces controllers present at start-up again; keep the handle we have.
        SDL_GameControllerClose(device);
        return;
    }
    p.device = device;
    const char* name = SDL_GameControllerName(device);
    if (log_) log_(std::string("INPUT: game controller connected: ") + (name ? name : "unnamed"));
}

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
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
            pad(event.caxis.which).axes[event.caxis.axis] = axisValue(event.caxis.value);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        pad(event.cbutton.which);
        const auto key =
            controllerKeyFor(static_cast<SDL_GameControllerButton>(event.cbutton.button));
        if (key.empty()) return true;
        if (event.type == SDL_CONTROLLERBUTTONDOWN)
            keys.press(input, key, holderOf(event.cbutton.which));
        else
            keys.release(input, key, holderOf(event.cbutton.which));
        return true;
    }
    default:
        return false;
    }
}

void GameControllers::frame(Input& input, float seconds) {
    glm::vec2 move(0.0f);
    glm::vec2 look(0.0f);
    for (const auto& [id, p] : pads_) {
        move += stickValue({p.axes[SDL_CONTROLLER_AXIS_LEFTX], p.axes[SDL_CONTROLLER_AXIS_LEFTY]});
        look +=
            stickValue({p.axes[SDL_CONTROLLER_AXIS_RIGHTX], p.axes[SDL_CONTROLLER_AXIS_RIGHTY]});
    }
    move = clampLength(move);
    if (move != lastStick_) {
        input.setControllerStick(move);
        lastStick_ = move;
    }
    const float dt = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    look = clampLength(look);
    if (look != glm::vec2(0.0f)) input.addScriptedDrag(look * kStickLookSpeed * dt);
}

void GameControllers::releaseAll(Input& input, KeyPresses& keys) {
    for (auto& [id, p] : pads_) {
        keys.releaseHolder(input, holderOf(id));
        p.axes.fill(0.0f);
    }
    frame(input, 0.0f);
}

} // namespace hf
