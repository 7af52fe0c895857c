/*
 * Names a key by the first step that fits: the table of named keys, the function keys, the ASCII
 * character the layout gives, and last the key's physical position. The position comes last so
 * that a Latin layout's own letters win over the US ones.
 */
#include "platform/desktop/input/detail/sdl_key_names.h"

#include <array>
#include <string_view>
#include <utility>

namespace hf {

namespace {

// Keypad digits are named apart from the top row, "[1]" against "1". Keep the size equal to the
// number of rows: a spare entry would be SDLK_UNKNOWN with an empty name and would catch keys
// meant for the position step.
constexpr std::array<std::pair<SDL_Keycode, std::string_view>, 40> kNamedKeys{{
    {SDLK_RETURN, "return"},
    {SDLK_ESCAPE, "escape"},
    {SDLK_BACKSPACE, "backspace"},
    {SDLK_TAB, "tab"},
    {SDLK_SPACE, "space"},
    {SDLK_DELETE, "delete"},
    {SDLK_INSERT, "insert"},
    {SDLK_HOME, "home"},
    {SDLK_END, "end"},
    {SDLK_PAGEUP, "page up"},
    {SDLK_PAGEDOWN, "page down"},
    {SDLK_UP, "up"},
    {SDLK_DOWN, "down"},
    {SDLK_LEFT, "left"},
    {SDLK_RIGHT, "right"},
    {SDLK_LSHIFT, "left shift"},
    {SDLK_RSHIFT, "right shift"},
    {SDLK_LCTRL, "left ctrl"},
    {SDLK_RCTRL, "right ctrl"},
    {SDLK_LALT, "left alt"},
    {SDLK_RALT, "right alt"},
    {SDLK_CAPSLOCK, "caps lock"},
    {SDLK_KP_ENTER, "enter"},
    {SDLK_KP_0, "[0]"},
    {SDLK_KP_1, "[1]"},
    {SDLK_KP_2, "[2]"},
    {SDLK_KP_3, "[3]"},
    {SDLK_KP_4, "[4]"},
    {SDLK_KP_5, "[5]"},
    {SDLK_KP_6, "[6]"},
    {SDLK_KP_7, "[7]"},
    {SDLK_KP_8, "[8]"},
    {SDLK_KP_9, "[9]"},
    {SDLK_KP_PERIOD, "[.]"},
    {SDLK_KP_PLUS, "[+]"},
    {SDLK_KP_MINUS, "[-]"},
    {SDLK_KP_MULTIPLY, "[*]"},
    {SDLK_KP_DIVIDE, "[/]"},
    {SDLK_PRINTSCREEN, "print screen"},
    {SDLK_PAUSE, "pause"},
}};

// The US-layout character of a letter or digit key, by position; 0 for any other key.
char usCharacterAt(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<char>('1' + (scancode - SDL_SCANCODE_1));
    // SDL numbers 0 after 9, so it cannot come out of the subtraction above.
    if (scancode == SDL_SCANCODE_0) return '0';
    return 0;
}

} // namespace

std::string keyNameFor(const SDL_Keysym& key) {
    for (const auto& [code, name] : kNamedKeys)
        if (code == key.sym) return std::string(name);
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12)
        return "f" + std::to_string(key.sym - SDLK_F1 + 1);
    // SDL's codes for F13 and up do not follow on from F12, hence a second range.
    if (key.sym >= SDLK_F13 && key.sym <= SDLK_F15)
        return "f" + std::to_string(key.sym - SDLK_F13 + 13);
    // Printable ASCII keys are their own character; SDL already gives letters in lower case.
    if (key.sym > ' ' && key.sym < 0x7f) {
        char c = static_cast<char>(key.sym);
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return std::string(1, c);
    }
    // A letter of another script (or none at all): the key's place on a US keyboard.
    const bool layoutCharacter = (key.sym & SDLK_SCANCODE_MASK) == 0;
    // On a Russian layout the W key gives code 0x446, above ASCII, and its scancode yields 'a' +
    // 22 = 'w'. Codes with the scancode bit stand for keys without a character and stay unnamed,
    // as do positions other than letters and digits.
    if (layoutCharacter && (key.sym >= 0x80 || key.sym == SDLK_UNKNOWN))
        if (const char c = usCharacterAt(key.scancode); c != 0) return std::string(1, c);
    return {};
}

} // namespace hf
