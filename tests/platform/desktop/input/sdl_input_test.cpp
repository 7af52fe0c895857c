/*
 * Feeds hand-made SDL events to SdlInput and reads the outcome from Input, with no window or
 * controller needed. An event goes through SdlInput::handle, SdlInput::frame then adds what the
 * sticks do over the frame, and Input::beginFrame makes the gathered input the current state, so
 * checks come after that last call. Table tests cover the pure mappings of key names, stick values
 * and controller families. The last group runs input scripts beside the same SDL events and
 * expects both to leave Input in the same state.
 */
#include "platform/desktop/input/detail/game_controllers.h"
#include "platform/desktop/input/detail/sdl_key_names.h"
#include "platform/desktop/input/sdl_input.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"

#include <SDL_touch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hf {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The scancode follows from the keycode by SDL's current key map. Tests that need the two to
// disagree fill an SDL_Keysym themselves.
SDL_Event keyEvent(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not in window coordinates as for
// the mouse. `finger` is SDL's own id, which may be any number.
SDL_Event fingerEvent(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Positions are window coordinates, before any HiDPI scaling. `which` tells a real mouse from
// SDL_TOUCH_MOUSEID, the mark of a press that SDL made up from a touch.
SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Position and movement are set apart because they serve different modes: the pointer uses x and
// y, mouse look uses dx and dy. Movement is y down, as in SDL.
SDL_Event mouseMotion(int x, int y, int dx, int dy, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

// Values run from -32768 to 32767, and a positive y is a stick pulled towards the player. A
// stick's two axes arrive as two events.
SDL_Event axisEvent(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// `pad` is the instance id SDL gives a connected controller. No such controller is ever opened
// here; SdlInput has to accept ids it first meets in an event.
SDL_Event buttonEvent(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

TEST(SdlKeyNames, GameNamesForSdlKeys) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        const char* name;
    };
    // In most rows keycode and scancode name the same key. The few near the end set them against
    // each other: the keycode decides when it gives a usable name, the scancode steps in when it
    // does not, and a key with neither has an empty name.
    const Case cases[] = {
        {SDLK_e, SDL_SCANCODE_E, "e"},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, "escape"},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, "return"},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, "left shift"},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, "right shift"},
        {SDLK_TAB, SDL_SCANCODE_TAB, "tab"},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, "space"},
        {SDLK_UP, SDL_SCANCODE_UP, "up"},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, "down"},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, "left"},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, "right"},
        {SDLK_w, SDL_SCANCODE_W, "w"},
        {SDLK_m, SDL_SCANCODE_M, "m"},
        {SDLK_1, SDL_SCANCODE_1, "1"},
        {SDLK_F3, SDL_SCANCODE_F3, "f3"},
        {SDLK_F12, SDL_SCANCODE_F12, "f12"},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, "enter"},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, "[5]"},
        // A French layout types 'z' where a US keyboard has 'w': the layout's letter counts.
        {SDLK_z, SDL_SCANCODE_W, "z"},
        // A Cyrillic layout's letter is named by the key's place.
        {0x0446 /* ц */, SDL_SCANCODE_W, "w"},
        {SDLK_UNKNOWN, SDL_SCANCODE_E, "e"},
        {SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, ""},
    };
    for (const Case& c : cases) {
        // Filled in directly so that the result does not depend on the keyboard layout of the
        // machine that runs the test.
        SDL_Keysym key{};
        key.sym = c.sym;
        key.scancode = c.scancode;
        EXPECT_EQ(keyNameFor(key), c.name) << "keycode " << c.sym;
    }
}

// An input file presses keys by name; each must be one a real keyboard or controller can press.
TEST(SdlKeyNames, EveryScriptKeyComesFromTheKeyboardAndEveryControllerKeyIsAScriptKey) {
    std::set<std::string> keyboard;
    for (int s = SDL_SCANCODE_UNKNOWN; s < SDL_NUM_SCANCODES; ++s) {
        const auto scancode = static_cast<SDL_Scancode>(s);
        // Keycodes come in two forms. Keys without a character, such as F3, use the scancode with
        // a marker bit, which the macro builds; character keys use the character itself, so the
        // plain number is tried too, for example 101 for 'e'.
        for (SDL_Keycode sym : {SDL_SCANCODE_TO_KEYCODE(scancode), static_cast<SDL_Keycode>(s)}) {
            SDL_Keysym key{};
            key.sym = sym;
            key.scancode = scancode;
            keyboard.insert(keyNameFor(key));
        }
    }
    const auto scriptKeys = InputScript::keyNames();
    for (std::string_view name : scriptKeys)
        EXPECT_EQ(keyboard.count(std::string(name)), 1u) << "no keyboard key is named " << name;
    // The other direction: a controller key that scripts cannot name would be something no input
    // file could reproduce. Buttons without a key are passed over.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const auto button = controllerButtonOf(static_cast<SDL_GameControllerButton>(b));
        const std::string_view key = button ? controllerKeyFor(*button) : std::string_view{};
        if (key.empty()) continue;
        EXPECT_NE(std::find(scriptKeys.begin(), scriptKeys.end(), key), scriptKeys.end())
            << "a controller presses \"" << key << "\", which no input file can";
    }
}

// Joins an Input and a SdlInput as a game loop would. The viewport makes one window unit two
// pixels, which is why expected positions and mouse drags are twice the numbers sent.
struct SdlInputTest : ::testing::Test {
    Input input;
    SdlInput sdl;
    std::vector<std::string> log;
    SdlInputTest() : sdl([this](const std::string& line) { log.push_back(line); }) {
        // A HiDPI window: 640x360 in window coordinates, 1280x720 pixels.
        sdl.setViewport({640, 360}, {1280, 720});
    }
    // Events that SdlInput drops on purpose, such as the mouse copy of a touch, must also be
    // reported as handled.
    void send(const SDL_Event& e) { EXPECT_TRUE(sdl.handle(e, input)); }
    void frame() {
        // SdlInput goes first: the stick's drag and joystick have to be in Input before beginFrame
        // turns them into this frame's state.
        sdl.frame(kDt, input);
        input.beginFrame(kDt);
    }
};

TEST_F(SdlInputTest, KeysRepeatAndSharedHolders) {
    send(keyEvent(SDLK_e, true));
    frame();
    EXPECT_TRUE(input.getKeyDown("e"));
    send(keyEvent(SDLK_e, true, true)); // key repeat
    frame();
    EXPECT_FALSE(input.getKeyDown("e"));
    // A controller's south button is "e" too: letting go of the keyboard's keeps it held.
    send(buttonEvent(3, SDL_CONTROLLER_BUTTON_A, true));
    // A key counts as held while at least one holder is left, so the release shows only when the
    // controller lets go as well.
    send(keyEvent(SDLK_e, false));
    frame();
    EXPECT_TRUE(input.getKey("e"));
    EXPECT_FALSE(input.getKeyUp("e"));
    send(buttonEvent(3, SDL_CONTROLLER_BUTTON_A, false));
    frame();
    EXPECT_TRUE(input.getKeyUp("e"));
    // Focus lost with keys held: all of them let go.
    send(keyEvent(SDLK_LSHIFT, true));
    send(keyEvent(SDLK_w, true));
    frame();
    // The releases are queued like any other input: the key-up shows after the next frame, for
    // that frame.
    sdl.releaseAll(input);
    frame();
    EXPECT_TRUE(input.getKeyUp("left shift"));
    EXPECT_TRUE(input.getKeyUp("w"));
    EXPECT_FALSE(input.getKey("w"));
}

TEST_F(SdlInputTest, MouseIsThePointerInDrawablePixels) {
    send(mouseMotion(100, 50, 0, 0));
    frame();
    // Window (100, 50) times 1280 / 640 and 720 / 360 gives pixels (200, 100).
    EXPECT_EQ(input.pointerPosition(), glm::vec2(200.0f, 100.0f));
    send(mouseButton(true, 320, 180));
    frame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(640.0f, 360.0f));
    send(mouseButton(false, 320, 180));
    frame();
    EXPECT_TRUE(input.pointerUp());
}

TEST_F(SdlInputTest, FingersGetSmallIdsAndTheirMouseCopiesAreDropped) {
    const SDL_TouchID screen = 7;
    send(fingerEvent(SDL_FINGERDOWN, screen, 9001, 0.25f, 0.5f));
    // SDL's copy of that touch as a mouse press.
    send(mouseButton(true, 160, 180, SDL_TOUCH_MOUSEID));
    send(mouseMotion(160, 180, 0, 0, SDL_TOUCH_MOUSEID));
    // SDL's ids 9001 and 42 become 0 and 1 by order of arrival. The position is 0.75 * 1280 = 960
    // and 0.25 * 720 = 180.
    send(fingerEvent(SDL_FINGERDOWN, screen, 42, 0.75f, 0.25f));
    frame();
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].fingerId, 0);
    EXPECT_EQ(input.touches()[0].position, glm::vec2(320.0f, 360.0f));
    EXPECT_EQ(input.touches()[1].fingerId, 1);
    EXPECT_EQ(input.touches()[1].position, glm::vec2(960.0f, 180.0f));
    // Had the mouse copies got through, the pointer would be held at (320, 360).
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(0.0f));

    // Both fingers at once: one moves, one lifts.
    send(fingerEvent(SDL_FINGERMOTION, screen, 42, 0.8f, 0.25f));
    send(fingerEvent(SDL_FINGERUP, screen, 9001, 0.25f, 0.5f));
    frame();
    // A lifted finger stays in the list for one frame as Ended, so that the game can see it go;
    // its id is free after that.
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Moved);
    // 0.8 * 1280 = 1024 pixels now, against 960 before.
    EXPECT_FLOAT_EQ(input.touches()[1].delta.x, 1024.0f - 960.0f);

    // A new finger takes the lowest free id; a touch SDL makes up from the mouse is no finger.
    send(fingerEvent(SDL_FINGERDOWN, screen, 5, 0.1f, 0.1f));
    send(fingerEvent(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f));
    frame();
    ASSERT_EQ(input.touches().size(), 2u);
    // The list keeps the order of arrival, not of ids: the finger that stayed comes first with id
    // 1, the new one follows with the freed id 0.
    EXPECT_EQ(input.touches()[0].fingerId, 1);
    EXPECT_EQ(input.touches()[1].fingerId, 0);
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Began);
}

TEST_F(SdlInputTest, MouseLookDragsWithYUpAndItsClickIsNotThePointer) {
    send(mouseButton(true, 10, 10));
    frame();
    ASSERT_TRUE(input.pointerHeld());
    // Switched on while the button is down, so the pointer has to be let go here; its real release
    // comes when clicks no longer belong to the pointer.
    sdl.setMouseLook(true, input);
    send(mouseMotion(0, 0, 5, -3));
    send(mouseMotion(0, 0, 1, 1));
    send(mouseButton(true, 10, 10));
    frame();
    EXPECT_FALSE(input.pointerHeld()) << "the held button let go when the look began";
    // The movements of one frame add up: x is 5 + 1 = 6 and y is -3 + 1 = -2. Doubled to pixels
    // and with y turned up, that is (12, 4).
    EXPECT_EQ(input.scriptedDrag(), glm::vec2(12.0f, 4.0f)) << "pixels, y up";
    frame();
    // A drag belongs to a single frame; without new motion it falls back to zero instead of
    // turning the view further.
    EXPECT_EQ(input.scriptedDrag(), glm::vec2(0.0f));
}

TEST_F(SdlInputTest, ACapturedClickIsTheEKeyAndAFreeOneThePointer) {
    sdl.setMouseLook(true, input);
    send(mouseButton(true, 10, 10));
    frame();
    EXPECT_TRUE(input.getKeyDown("e"));
    EXPECT_FALSE(input.pointerHeld());
    send(mouseButton(false, 10, 10));
    frame();
    EXPECT_TRUE(input.getKeyUp("e"));
    EXPECT_FALSE(input.pointerUp());

    // With the look off, the very same events press the pointer and leave the key alone.
    sdl.setMouseLook(false, input);
    send(mouseButton(true, 10, 10));
    frame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_FALSE(input.getKey("e"));
    send(mouseButton(false, 10, 10));
    frame();
    EXPECT_TRUE(input.pointerUp());

    // A click that opens a panel frees the cursor while the button is still down: E lets go at
    // once, and the button's release later is neither E nor the pointer.
    sdl.setMouseLook(true, input);
    send(mouseButton(true, 10, 10));
    frame();
    ASSERT_TRUE(input.getKey("e"));
    sdl.setMouseLook(false, input);
    frame();
    EXPECT_TRUE(input.getKeyUp("e"));
    // The button was pressed as E and E has been let go already, so this release has nothing left
    // to end. Passing it on would give a pointer-up without a pointer-down.
    send(mouseButton(false, 10, 10));
    frame();
    EXPECT_FALSE(input.pointerUp());
    EXPECT_FALSE(input.getKeyUp("e"));
}

TEST_F(SdlInputTest, TheKeyboardsEAndTheClickHoldApart) {
    sdl.setMouseLook(true, input);
    struct Step {
        SDL_Event event;
        bool held;
        bool up;
    };
    // Holders of "e" after each step: 1, 2, 1, 2, 1, 0. The key-up may appear only at the last
    // one, where the count reaches 0.
    const Step steps[] = {
        {keyEvent(SDLK_e, true), true, false},
        {mouseButton(true, 1, 1), true, false},
        {mouseButton(false, 1, 1), true, false}, // E still down on the keyboard
        {mouseButton(true, 1, 1), true, false},
        {keyEvent(SDLK_e, false), true, false}, // the button still down
        {mouseButton(false, 1, 1), false, true},
    };
    int i = 0;
    for (const Step& step : steps) {
        // One event per frame, since getKeyUp tells only of the frame just begun.
        send(step.event);
        frame();
        EXPECT_EQ(input.getKey("e"), step.held) << "step " << i;
        EXPECT_EQ(input.getKeyUp("e"), step.up) << "step " << i;
        ++i;
    }
}

TEST_F(SdlInputTest, TheLastDeviceUsedIsTheLastToGiveInput) {
    EXPECT_EQ(input.lastDevice(), InputDevice::KeyboardMouse) << "before any input";
    EXPECT_EQ(input.controllerSouthLabel(), "A");
    struct Step {
        const char* what;
        SDL_Event event;
        InputDevice device;
    };
    // The steps build on each other: an event that does not count leaves the device of the step
    // before. Releases, a motion of zero and a stick at 3000 / 32767 = 0.09, inside the dead zone,
    // do not count. The right stick is still pushed when the key goes down, yet the keyboard wins:
    // a stick counts when its event arrives, not for every frame it is held.
    const Step steps[] = {
        {"a controller button", buttonEvent(3, SDL_CONTROLLER_BUTTON_X, true),
         InputDevice::Controller},
        {"a mouse that did not move", mouseMotion(5, 5, 0, 0), InputDevice::Controller},
        {"the mouse moved", mouseMotion(6, 5, 1, 0), InputDevice::KeyboardMouse},
        {"a stick inside its dead zone", axisEvent(3, SDL_CONTROLLER_AXIS_LEFTX, 3000),
         InputDevice::KeyboardMouse},
        {"a button let go", buttonEvent(3, SDL_CONTROLLER_BUTTON_X, false),
         InputDevice::KeyboardMouse},
        {"the right stick pushed", axisEvent(3, SDL_CONTROLLER_AXIS_RIGHTY, -20000),
         InputDevice::Controller},
        {"a key", keyEvent(SDLK_w, true), InputDevice::KeyboardMouse},
        {"the left stick pushed", axisEvent(3, SDL_CONTROLLER_AXIS_LEFTY, 32767),
         InputDevice::Controller},
        {"a finger", fingerEvent(SDL_FINGERDOWN, 7, 1, 0.5f, 0.5f), InputDevice::Touch},
        {"SDL's mouse copy of the finger", mouseButton(true, 1, 1, SDL_TOUCH_MOUSEID),
         InputDevice::Touch},
        {"a click", mouseButton(true, 1, 1), InputDevice::KeyboardMouse},
    };
    for (const Step& step : steps) {
        send(step.event);
        frame();
        EXPECT_EQ(input.lastDevice(), step.device) << step.what;
    }
    // A pad known only from its events has no family: the south button says A.
    EXPECT_EQ(input.controllerSouthLabel(), "A");
}

TEST(ControllerFamilies, SouthLabelsBySdlsControllerType) {
    struct Case {
        SDL_GameControllerType type;
        std::string_view label;
    };
    // SDL's type picks a family and the family picks the label of the button at the bottom of the
    // diamond. Types without a family of their own fall back to "A".
    const Case cases[] = {
        {SDL_CONTROLLER_TYPE_XBOX360, "A"},
        {SDL_CONTROLLER_TYPE_XBOXONE, "A"},
        {SDL_CONTROLLER_TYPE_PS3, "\u2715"},
        {SDL_CONTROLLER_TYPE_PS4, "\u2715"},
        {SDL_CONTROLLER_TYPE_PS5, "\u2715"},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, "B"},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR, "B"},
        {SDL_CONTROLLER_TYPE_UNKNOWN, "A"},
        {SDL_CONTROLLER_TYPE_VIRTUAL, "A"},
        {SDL_CONTROLLER_TYPE_GOOGLE_STADIA, "A"},
    };
    for (const Case& c : cases) {
        // A new Input per row, so that no label carries over from the row before.
        Input input;
        input.deviceUsed(InputDevice::Controller, controllerFamilyOf(c.type));
        input.beginFrame(kDt);
        EXPECT_EQ(input.controllerSouthLabel(), c.label) << "type " << c.type;
    }
}

TEST(ControllerSticks, RadialDeadZoneAndYUp) {
    struct Case {
        glm::vec2 raw; // SDL's: y down
        glm::vec2 expected;
    };
    // Expected values are written in terms of the constant and follow it, but the 0.19 rows hold
    // only while it is at least 0.19, and the 0.6 rows only while it is below 0.6.
    const float d = kStickDeadZone;
    // The stick's length l becomes (l - d) / (1 - d), at most 1, and its direction is kept. So the
    // value starts from 0 at the edge of the dead zone instead of jumping, and reaches 1 at full
    // tilt. The corner (1, 1) has length 1.41 and is cut back to 1, which is 0.707 on each axis.
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
        {{0.19f, 0.0f}, {0.0f, 0.0f}},
        {{0.13f, 0.13f}, {0.0f, 0.0f}}, // length 0.184: inside, though each axis alone is small
        {{1.0f, 0.0f}, {1.0f, 0.0f}},
        {{0.0f, -1.0f}, {0.0f, 1.0f}}, // pushed away from the player: forward
        {{0.0f, 0.6f}, {0.0f, -(0.6f - d) / (1.0f - d)}},
        // Radial, not per axis: a small y along a big x survives, scaled with the length.
        {{0.6f, -0.15f},
         glm::vec2(0.6f, 0.15f) / glm::length(glm::vec2(0.6f, 0.15f)) *
             ((glm::length(glm::vec2(0.6f, 0.15f)) - d) / (1.0f - d))},
        {{1.0f, 1.0f}, glm::vec2(0.70710677f, -0.70710677f)}, // a square pad's corner: length 1
    };
    for (const Case& c : cases) {
        const glm::vec2 v = stickValue(stickTilt(c.raw.x, c.raw.y));
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.raw.x << ", " << c.raw.y;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.raw.x << ", " << c.raw.y;
    }
}

TEST_F(SdlInputTest, LeftStickHoldsTheJoystickUnlessAScriptDoes) {
    send(axisEvent(1, SDL_CONTROLLER_AXIS_LEFTX, 0));
    // SDL's negative end is one step longer: -32768 / 32767 is slightly more than 1 and has to be
    // cut to 1.
    send(axisEvent(1, SDL_CONTROLLER_AXIS_LEFTY, -32768));
    frame();
    ASSERT_TRUE(input.scriptedJoystick().has_value());
    EXPECT_NEAR(input.scriptedJoystick()->y, 1.0f, 1e-5f);

    // The stick is still pushed. A script's joystick covers it without clearing it, so the stick's
    // value returns once the script lets go, with no new SDL event.
    input.setScriptedJoystick(glm::vec2(-1.0f, 0.0f));
    frame();
    EXPECT_EQ(input.scriptedJoystick(), glm::vec2(-1.0f, 0.0f)) << "the script wins";
    input.setScriptedJoystick(std::nullopt);
    frame();
    EXPECT_NEAR(input.scriptedJoystick()->y, 1.0f, 1e-5f) << "the stick again";

    // Back inside the dead zone: the on-screen joystick is the fingers' again.
    send(axisEvent(1, SDL_CONTROLLER_AXIS_LEFTY, -3000));
    // 3000 / 32767 = 0.09 is inside the dead zone. The joystick must then have no value at all; a
    // value of (0, 0) would still hold it against the fingers.
    frame();
    EXPECT_FALSE(input.scriptedJoystick().has_value());
}

TEST_F(SdlInputTest, RightStickDragsTheLookAreaAtItsSpeed) {
    send(axisEvent(1, SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    send(axisEvent(1, SDL_CONTROLLER_AXIS_RIGHTY, 0));
    input.addScriptedDrag({0.0f, 2.0f}); // a script's drag adds on top
    frame();
    // A full tilt drags by the speed times the frame's length, so at 60 frames a second each frame
    // gets a sixtieth of kStickLookSpeed.
    EXPECT_NEAR(input.scriptedDrag().x, kStickLookSpeed * kDt, 1e-3f);
    EXPECT_NEAR(input.scriptedDrag().y, 2.0f, 1e-5f);
    send(axisEvent(1, SDL_CONTROLLER_AXIS_RIGHTX, 0));
    send(axisEvent(1, SDL_CONTROLLER_AXIS_RIGHTY, 32767)); // pulled towards the player: look down
    frame();
    // The script's 2.0 is gone: its drag was for one frame, while the stick drags again in every
    // frame it is held.
    EXPECT_NEAR(input.scriptedDrag().y, -kStickLookSpeed * kDt, 1e-3f);
}

TEST_F(SdlInputTest, ControllerButtonsPressTheGameKeys) {
    struct Case {
        SDL_GameControllerButton button;
        const char* key; // "" for a button the game leaves alone
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "e"},
        {SDL_CONTROLLER_BUTTON_B, "c"},
        {SDL_CONTROLLER_BUTTON_START, "escape"},
        {SDL_CONTROLLER_BUTTON_BACK, "tab"},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, "left shift"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "up"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left"},
        {SDL_CONTROLLER_BUTTON_X, ""},
        {SDL_CONTROLLER_BUTTON_Y, ""},
        {SDL_CONTROLLER_BUTTON_GUIDE, ""},
    };
    for (const Case& c : cases) {
        const auto button = controllerButtonOf(c.button);
        // A button can be left alone in two ways, by having no game button or a game button
        // without a key. Both come out as the empty text here.
        EXPECT_EQ(button ? controllerKeyFor(*button) : std::string_view{}, c.key);
        if (*c.key == 0) continue;
        send(buttonEvent(2, c.button, true));
        frame();
        EXPECT_TRUE(input.getKeyDown(c.key)) << c.key;
        send(buttonEvent(2, c.button, false));
        frame();
        EXPECT_TRUE(input.getKeyUp(c.key)) << c.key;
    }
}

TEST_F(SdlInputTest, AnUnpluggedControllerLetsGo) {
    send(buttonEvent(4, SDL_CONTROLLER_BUTTON_LEFTSTICK, true));
    send(axisEvent(4, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    frame();
    ASSERT_TRUE(input.getKey("left shift"));
    ASSERT_TRUE(input.scriptedJoystick().has_value());
    // For a removal, `which` is the instance id, the same number the button and axis events carry,
    // so it finds the inputs to let go.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 4;
    send(removed);
    frame();
    EXPECT_TRUE(input.getKeyUp("left shift"));
    EXPECT_FALSE(input.scriptedJoystick().has_value());
    // The controller was known only from its events and never opened, so it does not count as
    // connected.
    EXPECT_EQ(sdl.controllers().connected(), 0u);
}

// An input file plays the controller that SDL reports: the same button presses the same key,
// the same tilt turns the view as far and holds the on-screen joystick alike.
struct ScriptedController {
    Input input;
    InputScript script;
    int frame = 0;
    // A script that does not parse fails the test with the parser's message and leaves the script
    // empty, so that the steps after it can still run.
    explicit ScriptedController(const std::string& text) {
        auto parsed = InputScript::parse(text);
        if (const auto* err = std::get_if<InputScriptError>(&parsed))
            ADD_FAILURE() << err->describe();
        else
            script = std::get<InputScript>(std::move(parsed));
    }
    // Applies the script's frame before beginFrame, the same order as SdlInput::frame in the
    // fixture. Frames count from 0, and each call moves one on, so a test must step through them
    // all. Taps are gathered and ignored.
    void step(float dt) {
        std::vector<std::string> taps;
        script.applyFrame(frame++, input, dt, taps);
        input.beginFrame(dt);
    }
};

// The tilt an input file gives for what SDL reports of a stick (its float, y up).
std::string tiltWords(Sint16 x, Sint16 y) {
    // Nine significant digits bring a float back exactly, so script and stick start from the same
    // tilt. The buffer has room for two such numbers with sign and exponent. A y of 0 is written
    // "-0", which the parser has to accept.
    char text[64];
    std::snprintf(text, sizeof text, "%.9g %.9g", static_cast<double>(x / 32767.0f),
                  static_cast<double>(-(y / 32767.0f)));
    return text;
}

TEST(ControllerInInputFiles, EveryButtonPressesWhatThatButtonOfARealPadPresses) {
    std::set<std::string_view> named;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const auto sdlButton = static_cast<SDL_GameControllerButton>(b);
        const auto button = controllerButtonOf(sdlButton);
        if (!button) continue;
        const std::string_view name = controllerButtonName(*button);
        named.insert(name);
        SCOPED_TRACE(std::string(name));
        const std::string_view key = controllerKeyFor(*button);

        Input real;
        SdlInput sdl;
        // Buttons go into Input as the event is handled, so no SdlInput::frame is needed before
        // beginFrame here.
        sdl.handle(buttonEvent(1, sdlButton, true), real);
        real.beginFrame(kDt);
        ScriptedController scripted("pad " + std::string(name) + "\nwait 2\n");
        scripted.step(kDt);
        EXPECT_EQ(scripted.input.lastDevice(), InputDevice::Controller);
        EXPECT_EQ(scripted.input.controllerSouthLabel(), "A");
        // Compares all the keys a script can name, not only the expected one, so a button that
        // pressed a second key on one side would show.
        for (std::string_view k : InputScript::keyNames())
            EXPECT_EQ(scripted.input.getKeyDown(k), real.getKeyDown(k)) << k;
        // A button without a key has been checked to press nothing; there is no release to wait
        // for.
        if (key.empty()) continue;
        EXPECT_TRUE(scripted.input.getKeyDown(key));
        scripted.step(kDt);
        EXPECT_TRUE(scripted.input.getKeyUp(key)) << "a pad press lasts one frame";
    }
    // The set holds the names reached from SDL's buttons. A smaller size than the full list means
    // a script could press a button that SDL never reports.
    EXPECT_EQ(named.size(), controllerButtonNames().size()) << "a name no SDL button has";
}

TEST(ControllerInInputFiles, RightStickTurnsAsFarAsTheSdlStickAtEveryFrameRate) {
    struct Tilt {
        Sint16 x, y; // SDL's, y down
    };
    // The set covers full tilts, a partial one, a corner beyond length 1, and (-4000, 3000), whose
    // length of about 0.15 is inside the dead zone and must not turn the view at all.
    const Tilt tilts[] = {{32767, 0}, {0, -32767}, {19000, 9000}, {-4000, 3000}, {-32767, 32767}};
    for (const int fps : {30, 60, 144, 300}) {
        const float dt = 1.0f / static_cast<float>(fps);
        for (const Tilt& t : tilts) {
            SCOPED_TRACE(std::to_string(fps) + " fps, tilt " + tiltWords(t.x, t.y));
            Input real;
            SdlInput sdl;
            sdl.handle(axisEvent(1, SDL_CONTROLLER_AXIS_RIGHTX, t.x), real);
            sdl.handle(axisEvent(1, SDL_CONTROLLER_AXIS_RIGHTY, t.y), real);
            // Waiting as many frames as there are in a second keeps the stick tilted for frames 0
            // to fps - 1; "off" takes effect on frame fps, which is the extra step after the loop.
            ScriptedController scripted("stick right " + tiltWords(t.x, t.y) + "\nwait " +
                                        std::to_string(fps) + "\nstick right off\n");
            glm::vec2 realTurn(0.0f), scriptedTurn(0.0f);
            for (int f = 0; f < fps; ++f) { // one second
                // The stick's events are sent once, before the loop. SdlInput remembers the tilt
                // and adds its share of drag in each frame.
                sdl.frame(dt, real);
                real.beginFrame(dt);
                realTurn += real.scriptedDrag();
                scripted.step(dt);
                scriptedTurn += scripted.input.scriptedDrag();
            }
            EXPECT_NEAR(scriptedTurn.x, realTurn.x, 1e-2f);
            EXPECT_NEAR(scriptedTurn.y, realTurn.y, 1e-2f);
            const glm::vec2 value = stickValue(stickTilt(t.x / 32767.0f, t.y / 32767.0f));
            // Each frame turns by speed * dt and there are 1 / dt frames, so the sum is the speed
            // times the tilt's value. At 30 fps that is 30 steps of a thirtieth, at 300 fps ten
            // times as many steps of a tenth the size.
            EXPECT_NEAR(glm::length(realTurn), glm::length(value) * kStickLookSpeed, 0.1f)
                << "a second of tilt turns by the speed, at any rate";
            scripted.step(dt);
            EXPECT_EQ(scripted.input.scriptedDrag(), glm::vec2(0.0f)) << "let go";
        }
    }
}

TEST(ControllerInInputFiles, LeftStickHoldsTheJoystickAsTheSdlStickDoes) {
    struct Tilt {
        Sint16 x, y; // SDL's, y down
    };
    // The last tilt, 3000 / 32767 = 0.09, is inside the dead zone: there both sides must leave the
    // joystick without a value.
    for (const Tilt t : {Tilt{0, -32767}, Tilt{32767, 32767}, Tilt{12000, -7000}, Tilt{3000, 0}}) {
        SCOPED_TRACE(tiltWords(t.x, t.y));
        Input real;
        SdlInput sdl;
        sdl.handle(axisEvent(1, SDL_CONTROLLER_AXIS_LEFTX, t.x), real);
        sdl.handle(axisEvent(1, SDL_CONTROLLER_AXIS_LEFTY, t.y), real);
        // One frame is enough on the SDL side, as an unmoved stick gives the same value in each;
        // the three scripted frames are all compared with it.
        sdl.frame(kDt, real);
        real.beginFrame(kDt);
        ScriptedController scripted("stick left " + tiltWords(t.x, t.y) +
                                    "\nwait 3\nstick left off\nwait 1\n");
        for (int f = 0; f < 3; ++f) {
            scripted.step(kDt);
            // Asserted, not just expected, because the checks below read both values and would
            // have nothing to read if only one side held the joystick.
            ASSERT_EQ(scripted.input.scriptedJoystick().has_value(),
                      real.scriptedJoystick().has_value());
            if (!real.scriptedJoystick()) continue;
            EXPECT_NEAR(scripted.input.scriptedJoystick()->x, real.scriptedJoystick()->x, 1e-6f);
            EXPECT_NEAR(scripted.input.scriptedJoystick()->y, real.scriptedJoystick()->y, 1e-6f);
        }
        // The fourth frame, after "wait 3", is the one on which the script lets the stick go.
        scripted.step(kDt);
        EXPECT_FALSE(scripted.input.scriptedJoystick().has_value()) << "let go";
    }
}

} // namespace
} // namespace hf
