// SdlInput: the SDL backend of Input. It turns SDL's keyboard, mouse, touch and game-controller
// events into the game's input:
//   - keys by the game's names (sdl_key_names.h); key repeat is not a new press;
//   - the left mouse button as the pointer, in drawable pixels, y down from the top-left corner;
//   - each finger as a touch with a small id of its own (the lowest free one), in drawable pixels;
//     the mouse events SDL makes up from touches are dropped, so a finger counts once;
//   - game controllers through GameControllers;
//   - with mouse look on (the cursor captured), mouse motion drags the look area (y up) and the
//     left button is the game key "e", held apart from the keyboard's E;
//   - every key press, mouse motion or click, finger, controller button or pushed stick notes its
//     kind of device as the last one used.
// The platform feeds it every event of a frame, then calls frame() once before the engine's frame.
#pragma once

#include "platform/desktop/input/detail/game_controllers.h"
#include "platform/input/key_presses.h"

#include <SDL_events.h>
#include <glm/glm.hpp>

#include <map>
#include <utility>

namespace hf {

class Input;

class SdlInput {
public:
    explicit SdlInput(GameControllers::LogLine log = {});

    // The window's size in SDL's coordinates and its drawable size in pixels: mouse positions are
    // scaled from the one to the other, finger positions (0..1 of the window) to the drawable.
    void setViewport(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    void setMouseLook(bool on, Input& input);
    bool mouseLook() const { return mouseLook_; }

    // True when the event was an input event (and taken).
    bool handle(const SDL_Event& event, Input& input);
    // Once a frame, after its events and before the engine's frame of `seconds`.
    void frame(float seconds, Input& input);
    // Lets go of every key, button, finger and stick (the window lost focus).
    void releaseAll(Input& input);

    const GameControllers& controllers() const { return controllers_; }

private:
    static constexpr KeyPresses::Holder kKeyboard = 0;
    static constexpr KeyPresses::Holder kMouse = -1; // controllers' holders are positive
    static constexpr std::string_view kClickKey = "e";

    void key(const SDL_KeyboardEvent& e, Input& input);
    void mouseButton(const SDL_MouseButtonEvent& e, Input& input);
    void mouseMotion(const SDL_MouseMotionEvent& e, Input& input);
    void finger(const SDL_TouchFingerEvent& e, Uint32 type, Input& input);
    glm::vec2 windowToPixels(float x, float y) const;
    int fingerIdFor(SDL_TouchID touch, SDL_FingerID finger);

    KeyPresses keys_;
    GameControllers controllers_;
    glm::vec2 mouseScale_{1.0f};
    glm::vec2 drawable_{1280.0f, 720.0f};
    bool mouseLook_ = false;
    bool pointerHeld_ = false;
    glm::vec2 pointer_{0.0f};
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    std::map<int, glm::vec2> fingerPositions_;
};

} // namespace hf
