// SdlPlatform: the desktop's PlatformBackend, an SdlWindow and the SDL input backend together.
// pollInput pumps SDL's events: closing the window quits; F11 or Alt+Enter toggles full screen,
// F3 the debug overlay (neither reaches the game); losing focus lets go of every key, button,
// finger and stick, so nothing stays held while the player is elsewhere. It shows or hides the
// cursor as the game asks and, with mouse look, holds the hidden cursor in relative mode (mouse
// look is on unless the run's option or, without one, the player's preference turns it off).
#pragma once

#include "platform/app/platform_backend.h"
#include "platform/desktop/app/detail/sdl_window.h"
#include "platform/desktop/input/sdl_input.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hf {

class Prefs;

class SdlPlatform final : public PlatformBackend {
public:
    using LogLine = std::function<void(const std::string&)>;

    // Null, with the reason in `error`, when no window or context could be made.
    // `mouseLook`: the run's choice, or none to follow the preferences (see setPreferences).
    static std::unique_ptr<SdlPlatform> open(const WindowOptions& window,
                                             std::optional<bool> mouseLook,
                                             LogLine log,
                                             std::string& error);

    // The preferences that turn mouse look on or off, read every frame; null: on. They must
    // outlive the platform or be replaced first.
    void setPreferences(const Prefs* prefs) { prefs_ = prefs; }

    Poll pollInput(Input& input, float frameSeconds) override;
    glm::ivec2 drawableSize() const override { return window_->drawableSize(); }
    void present() override { window_->swap(); }

    SdlWindow& window() { return *window_; }
    const SdlInput& input() const { return input_; }
    // Handles one event as pollInput would (tests feed hand-made ones).
    void handle(const SDL_Event& event, Input& input, Poll& poll);

private:
    SdlPlatform(std::unique_ptr<SdlWindow> window, std::optional<bool> mouseLook, LogLine log);
    bool mouseLookWanted() const;
    void applyCursor(Input& input);
    bool hotKey(const SDL_KeyboardEvent& key, Poll& poll);

    std::unique_ptr<SdlWindow> window_; // first: it starts SDL, which the rest needs
    SdlInput input_;
    LogLine log_;
    std::optional<bool> mouseLookOption_;
    const Prefs* prefs_ = nullptr;
    bool focused_ = true;
    bool relativeRefused_ = false;
};

} // namespace hf
