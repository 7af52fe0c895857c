// AdvertPlaceholder: what an in-process advert shows while it covers the game: a dark full-screen
// panel with "Advertisement" and a countdown, then a close "X". It is an interface scene of its
// own on an engine of its own, so that the game's renderer draws it (a presenter made for
// engine()) and the game's scene never holds it.
#pragma once

#include "platform/core/engine.h"
#include "platform/ui/rect.h"

namespace hf {

class GameObject;
class Text;

class AdvertPlaceholder {
public:
    AdvertPlaceholder();

    Engine& engine() { return engine_; }

    // Lays it out on a screen of that size, counting down `secondsLeft` (whole seconds, rounded
    // up); at 0 the countdown gives way to the close control.
    void update(glm::ivec2 screenSize, double secondsLeft);
    bool closeShown() const;
    // The close control in screen pixels, y down (the pointer's convention).
    Rect closeRect() const;
    const std::string& countdownText() const;

private:
    Engine engine_;
    Text* countdown_ = nullptr;
    GameObject* close_ = nullptr;
};

} // namespace hf
