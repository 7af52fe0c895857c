// GameControllers: the game controllers plugged in, as SDL reports them, turned into what the
// touch controls would give. The left stick holds the on-screen joystick (Input's controller
// stick), the right stick drags the look area at a fixed speed, and buttons press the game's keys.
// Controllers come and go at any time (hot-plug); one that goes lets go of everything it held.
// State comes only from events, so tests can feed hand-made events without a device.
#pragma once

#include "platform/input/key_presses.h"

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace hf {

class Input;

// A stick's radial dead zone, as a fraction of full tilt.
inline constexpr float kStickDeadZone = 0.2f;
// The look area's drag at full tilt of the right stick, in pixels per second.
inline constexpr float kStickLookSpeed = 900.0f;

// A stick's two axes in -1..1 with SDL's y down, as the game reads a stick: y up, zero inside the
// dead zone, then rising from 0 at its edge to length 1 at full tilt, in the stick's direction.
glm::vec2 stickValue(glm::vec2 raw, float deadZone = kStickDeadZone);

// The game's key for a controller button, by the button's place on the pad ("" when unmapped).
std::string_view controllerKeyFor(SDL_GameControllerButton button);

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
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    };

    Pad& pad(SDL_JoystickID id);
    void open(int deviceIndex);
    void close(SDL_JoystickID id, Input& input, KeyPresses& keys);

    LogLine log_;
    std::map<SDL_JoystickID, Pad> pads_;
    glm::vec2 lastStick_{0.0f};
};

} // namespace hf
