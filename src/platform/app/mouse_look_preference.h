// Whether the mouse looks around on the desktop, as the player's preferences say: the integer key
// "mouseLook", 1 on and 0 off, on when missing. The settings write it; the desktop reads it every
// frame, so a change takes effect at once. A run's --mouse-look or --no-mouse-look wins over it.
#pragma once

#include "platform/prefs/prefs.h"

namespace hf {

inline constexpr const char* kMouseLookPreference = "mouseLook";

inline bool mouseLookPreferred(const Prefs& prefs) {
    // Stored as a float like every preference; anything but a clear 0 leaves it on.
    return !(prefs.getFloat(kMouseLookPreference, 1.0f) < 0.5f);
}

} // namespace hf
