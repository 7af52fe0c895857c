/*
 * Turns SDL's event queue into game input and poll results, once a frame. pollInput settles the
 * cursor, drains the queue through handle, then lets the input backend finish its frame. handle
 * keeps quit, window events and hot keys to itself and passes the rest on. The focused_ flag, set
 * there, decides in applyCursor whether the mouse may be held.
 */
#include "platform/desktop/app/detail/sdl_platform.h"

#include "platform/app/mouse_look_preference.h"
#include "platform/input/input.h"

#include <SDL_events.h>

namespace hf {

std::unique_ptr<SdlPlatform> SdlPlatform::open(const WindowOptions& window,
                                               std::optional<bool> mouseLook,
                                               LogLine log,
                                               std::string& error) {
    auto w = SdlWindow::open(window, error);
    if (!w) return nullptr;
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(w), mouseLook, std::move(log)));
}

// input_ is declared before log_, so it takes log before the move empties it.
SdlPlatform::SdlPlatform(std::unique_ptr<SdlWindow> window,
                         std::optional<bool> mouseLook,
                         LogLine log)
    : window_(std::move(window)), input_(log), log_(std::move(log)), mouseLookOption_(mouseLook) {}

PlatformBackend::Poll SdlPlatform::pollInput(Input& input, float frameSeconds) {
    Poll poll;
    applyCursor(input);
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, input, poll);
    input_.setViewport(window_->size(), window_->drawableSize());
    // Runs after the queue is drained, so the frame's step sees all of its events.
    input_.frame(frameSeconds, input);
    return poll;
}

void SdlPlatform::handle(const SDL_Event& event, Input& input, Poll& poll) {
    switch (event.type) {
    case SDL_QUIT:
        poll.quit = true;
        return;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // applyCursor reads focused_, so the flag changes first; the mouse is then let go at
            // once, not at the next poll.
            focused_ = false;
            input_.releaseAll(input);
            applyCursor(input);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            focused_ = true;
            applyCursor(input);
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Mouse positions of the events still queued are scaled to the new size.
            input_.setViewport(window_->size(), window_->drawableSize());
        }
        return;
    case SDL_KEYDOWN:
        if (hotKey(event.key, poll)) return;
        break;
    default:
        break;
    }
    input_.handle(event, input);
}

bool SdlPlatform::hotKey(const SDL_KeyboardEvent& key, Poll& poll) {
    const SDL_Keycode sym = key.keysym.sym;
    const bool altEnter =
        (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
    if (sym == SDLK_F11 || altEnter) {
        // A held key repeats its key-down; only the first one toggles, but repeats are still
        // swallowed.
        if (!key.repeat) window_->setFullscreen(!window_->fullscreen());
        return true;
    }
    if (sym == SDLK_F3) {
        if (!key.repeat) poll.toggleOverlay = true;
        return true;
    }
    return false;
}

bool SdlPlatform::mouseLookWanted() const {
    if (mouseLookOption_) return *mouseLookOption_;
    return prefs_ == nullptr || mouseLookPreferred(*prefs_);
}

void SdlPlatform::applyCursor(Input& input) {
    const bool visible = input.cursorVisible();
    window_->showCursor(visible);
    const bool look = mouseLookWanted() && !visible && focused_;
    // Runs every frame, so the mode is touched only when the wanted state differs from the current
    // one.
    if (look == input_.mouseLook()) return;
    input_.setMouseLook(look, input);
    // Without relative mode the hidden cursor still looks around, until it meets the window's
    // edge.
    if (!window_->setRelativeMouse(look) && look && !relativeRefused_) {
        // The call stands first in the condition, so it also runs when look is turned off; only a
        // refusal to turn it on is logged, and once.
        relativeRefused_ = true;
        if (log_) log_(std::string("INPUT: no relative mouse mode here: ") + SDL_GetError());
    }
}

} // namespace hf
