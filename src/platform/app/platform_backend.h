// PlatformBackend: the device a windowed run stands on, as the frame loop sees it. It is made
// ready when built (a window or a phone's screen, a drawing context, the input devices), then
// each frame the loop asks it for three things: pollInput (deliver the device's events to the
// engine's input and report a request to close), drawableSize (the pixels the renderer fills),
// and present (show the finished frame). The desktop build implements it on an SDL window with
// OpenGL 3.3; a phone build implements the same three calls on its own surface and context.
#pragma once

#include <glm/glm.hpp>

namespace hf {

class Input;

class PlatformBackend {
public:
    struct Poll {
        bool quit = false;          // the player closed the window (or the system asked)
        bool toggleOverlay = false; // the debug overlay's key (F3) was pressed
    };

    virtual ~PlatformBackend() = default;

    // Delivers the events that arrived since the previous call to `input`, for a frame that will
    // last `frameSeconds`; it also applies what the game asked of the device in the previous
    // frame (the cursor's visibility).
    virtual Poll pollInput(Input& input, float frameSeconds) = 0;
    virtual glm::ivec2 drawableSize() const = 0;
    virtual void present() = 0;
};

} // namespace hf
