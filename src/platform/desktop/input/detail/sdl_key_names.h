// The game's names for the keys SDL reports: the names scripts pass to Input::getKey ("e",
// "left shift", "escape", "up", "f3", ...). A printable key is named by the character the layout
// gives it; a key whose layout gives a letter outside ASCII (a Cyrillic layout, say) is named by
// where it sits, as on a US keyboard, so W/A/S/D and the other letter keys work on every layout.
#pragma once

#include <SDL_keyboard.h>

#include <string>

namespace hf {

// "" for a key the game has no name for.
std::string keyNameFor(const SDL_Keysym& key);

} // namespace hf
