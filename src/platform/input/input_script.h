#pragma once

#include "platform/input/controller_buttons.h"
#include "platform/input/input.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace hf {

struct InputScriptError {
    int line = 0; // 1-based
    std::string message;

    std::string describe() const; // "line N: message"
};

// A scripted run: a plain-text list of commands grouped into frames by `wait`.
// clang-format off
//
//   press KEY          down in the next frame, up in the frame after
//   hold KEY           down until released
//   release KEY
//   pad BUTTON         a game controller's button, as press does a key; hold pad BUTTON and
//                      release pad BUTTON as hold and release do
//   stick left X Y     hold a controller stick's tilt, each in [-1, 1] with y up, taken as a real
//   stick right X Y    stick's (its dead zone included); `stick left off` lets it spring back
//   axis NAME VALUE    hold a raw axis target in [-1, 1]; `axis NAME off` lets the keys drive it again
//   joystick X Y       hold the on-screen joystick; `joystick off` lets go
//   drag DX DY         look delta for the next frame
//   tap OBJECT_ID      press and release the pointer on that widget in the next frame
//   wait N             run N frames (N >= 1)
//
// and the commands a recording writes (input_recorder.h), each one call of Input's backend side,
// so that a recorded run replays exactly:
//
//   dt SECONDS                 the frame time of this frame and the later ones, 0 to 1/3
//   screen W H                 the screen's size in pixels from this frame on, each 1 to 16384
//   device keyboard|touch      the device used last; `device controller [FAMILY]` with FAMILY one
//                              of unknown (the default), xbox, playstation, nintendo
//   key down KEY, key up KEY   a game key goes down or up, no device noted
//   pointer down|up|move X Y   the pointer's button or place, in screen pixels, y down
//   touch began|moved|ended FINGER X Y   a finger (0 to 255) in screen pixels, y down
//   stick value X Y            the left stick as the game reads it, past its dead zone
//
// clang-format on
// Commands before a wait apply to its first frame; commands after the last wait get one final
// frame of their own. KEY and OBJECT_ID are the rest of the line; BUTTON is one of
// controllerButtonNames() and presses the game key controllerKeyFor gives it, exactly as that
// button of a real controller does; the left stick holds the on-screen joystick and the right one
// turns the view, as a real controller's do. A script is one player's hands: its keys and buttons
// press one set of game keys, so `release e` lets go of what `hold pad south` held, and a key any
// earlier script held.
//
// Everything outside these bounds is refused with its line, so no script can feed the game a
// value it was never meant to see: lines are UTF-8 text without control characters, KEY is one of
// keyNames(), joystick values lie in [-1, 1], a frame's drags add up to at most kMaxDragPixels on
// each axis and a script runs at most kMaxFrames frames.
class InputScript {
public:
    using ParseResult = std::variant<InputScript, InputScriptError>;

    static constexpr std::size_t kMaxFileBytes = 16u << 20;
    static constexpr std::size_t kMaxLineBytes = 4096;
    static constexpr std::size_t kMaxObjectIdBytes = 256;
    static constexpr float kMaxDragPixels = 100000.0f;     // several times the widest window
    static constexpr int kMaxFrames = 10'000'000;          // about 46 hours at 60 frames a second
    static constexpr float kMaxPositionPixels = 100000.0f; // pointer and finger places
    static constexpr int kMaxFingerId = 255;
    static constexpr int kMaxScreenSide = 16384;
    static constexpr float kMaxFrameSeconds = 1.0f / 3.0f; // the engine's cap on a frame

    static ParseResult parse(std::string_view text);

    // The keys a script may press: every key the game reads, by the names the keyboard and game
    // controller backends give them.
    static std::span<const std::string_view> keyNames();

    int frameCount() const { return frameCount_; }
    // The frame time of `frame` (the script's last `dt` at or before it), if the script gives one.
    std::optional<float> frameTimeAt(int frame) const;
    // The screen's size at `frame` (the last `screen` at or before it), if the script gives one.
    std::optional<glm::ivec2> screenAt(int frame) const;

    // Call once per frame, in order, before input.beginFrame, with the frame's time (a held
    // right stick turns the view by it); past the script's end it keeps its right stick held. Ids
    // of this frame's taps are appended to tapsOut for the runner to resolve into widgets.
    void applyFrame(int frame, Input& input, float seconds, std::vector<std::string>& tapsOut);
    // Lets go of the keys that `frame` pressed (a press lasts one frame).
    void releasePresses(int frame, Input& input) const;

    struct Press {
        std::string key;
    };
    struct Hold {
        std::string key;
    };
    struct Release {
        std::string key;
    };
    enum class ButtonAction { Press, Hold, Release };
    struct PadButton {
        ControllerButton button;
        ButtonAction action;
    };
    enum class StickSide { Left, Right };
    struct Stick {
        StickSide side;
        std::optional<glm::vec2> tilt; // none: let go
    };
    struct Axis {
        std::string name;
        std::optional<float> target;
    };
    struct Joystick {
        std::optional<glm::vec2> value;
    };
    struct Drag {
        glm::vec2 delta;
    };
    struct Tap {
        std::string objectId;
    };
    // What a recording writes.
    struct FrameTime {
        float seconds;
    };
    struct Screen {
        glm::ivec2 size;
    };
    struct Device {
        InputDevice device;
        ControllerFamily family;
    };
    struct Key {
        std::string key;
        bool down;
    };
    enum class PointerAction { Down, Up, Move };
    struct Pointer {
        PointerAction action;
        glm::vec2 position;
    };
    struct Finger {
        TouchPhase phase;
        int id;
        glm::vec2 position;
    };
    struct StickValue {
        glm::vec2 value;
    };
    using Command = std::variant<Press,
                                 Hold,
                                 Release,
                                 PadButton,
                                 Stick,
                                 Axis,
                                 Joystick,
                                 Drag,
                                 Tap,
                                 FrameTime,
                                 Screen,
                                 Device,
                                 Key,
                                 Pointer,
                                 Finger,
                                 StickValue>;

private:
    struct FrameCommands {
        int frame = 0;
        std::vector<Command> commands;
    };

    const std::vector<Command>* commandsAt(int frame) const;
    void apply(const Command& command, Input& input, std::vector<std::string>& tapsOut);

    std::vector<FrameCommands> frames_; // only frames that have commands, in frame order
    // Each frame's `dt` and `screen` (its last one), in frame order.
    std::vector<std::pair<int, float>> frameTimes_;
    std::vector<std::pair<int, glm::ivec2>> screens_;
    int frameCount_ = 0;

    // The right stick's tilt as the script holds it (the left one's is held by Input).
    glm::vec2 rightTilt_{0.0f};
};

} // namespace hf
