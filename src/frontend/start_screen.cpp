#include "frontend/start_screen.h"

#include "platform/input/input.h"
#include "platform/prefs/prefs.h"

namespace hf {

void startScreen::start() { screenoff = prefs().getFloat(save, 0.0f); }

void startScreen::update() {
    // Hiding comes first, so a dismissal shows on the following frame.
    if (screenoff == 1.0f) startscreen->setActive(false);
    if (input().getKeyDown("return") || input().getKeyDown("e") || input().getKeyDown("escape"))
        dismiss();
}

void startScreen::skip() { dismiss(); }

void startScreen::dismiss() {
    screenoff = 1.0f;
    prefs().setFloat(save, 1.0f);
}

} // namespace hf
