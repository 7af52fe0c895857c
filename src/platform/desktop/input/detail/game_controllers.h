// GameControllers: the game controllers plugged in, as SDL reports them, turned into the game's
// controller (controller_buttons.h, shared with input files): the left stick holds the on-screen
// joystick, the right stick drags the look area at a fixed speed, and buttons press the game's
// keys. Each button press and each stick pushed past its dead zone makes controllers the last
// device used, with the pad's family for the south button's label.
// Controllers come and go at any time (hot-plug); one that goes lets go of everything it held.
// State comes only from events, so tests can feed hand-made events without a device.
#pragma once

#include "platform/input/controller_buttons.h"
#include "platform/input/key_presses.h"

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace hf {

class Input;

// SDL's button by its place on the pad (SDL names them after one maker's letters); none for the
// buttons the game has no place for (guide, paddles, touchpad, misc).
std::optional<ControllerButton> controllerButtonOf(SDL_GameControllerButton button);

// A stick's tilt as the game takes it from SDL's two axes (each -1..1, y down): y up.
glm::vec2 stickTilt(float x, float y);

ControllerFamily controllerFamilyOf(SDL_GameControllerType type);

class GameControllers {
public:
    using LogLine = std::function<void(const std::string&)>;

    explicit GameControllers(LogLine log = {});
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;
    ~GameControllers();

    // True when the event was a controller's (and taken).
    bool handle(const SDL_Event& event, Input& input, KeyPresses& keys);
    // Once a frame, before the engine's: the sticks for a frame of `seconds` (capped as the engine
    // caps it, so that a stall never flings the view).
    void frame(Input& input, float seconds);
    // Lets go of every button and centres every stick (the window lost focus).
    void releaseAll(Input& input, KeyPresses& keys);

    std::size_t connected() const { return pads_.size(); }

private:
    struct Pad {
        SDL_GameController* device = nullptr; // null for a pad known only from its events
        ControllerFamily family = ControllerFamily::Unknown;
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    };

    static glm::vec2 leftStick(const Pad& p);
    static glm::vec2 rightStick(const Pad& p);
    Pad& pad(SDL_JoystickID id);
    void open(int deviceIndex);
    void close(SDL_JoystickID id, Input& input, KeyPresses& keys);

    LogLine log_;
    std::map<SDL_JoystickID, Pad> pads_;
    glm::vec2 lastLeftStick_{0.0f};
};

} // namespace hf
