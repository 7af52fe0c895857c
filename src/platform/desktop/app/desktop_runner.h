// The desktop runner: the game in an SDL window with OpenGL, the keyboard, mouse, touch screen and
// game controllers, and the sound card. It takes the same options as the headless runner (a
// scene, an input file played on top of the real devices, a language, a seed, a dump, a number of
// frames, a recording, a state hash) and the window's own (size, full screen, vsync, a frame-rate
// cap, mouse look, mute, screenshot).
// Exit status: 0 for a finished run, 1 when no window or OpenGL context can be had, 2 for a bad
// scene, input file, dump, recording or screenshot file.
#pragma once

#include "platform/app/command_line.h"

#include <iosfwd>
#include <memory>

namespace hf {

class FrameLoop;
class Game;
class Presenter;
class SdlPlatform;
struct GameDefinition;

// `game` gives the classes, and the scene and assets folder when the options name none. The
// state hash goes to `out` (standard output without it), every other line to `err`.
int runDesktop(const GameDefinition& game,
               const CommandLine& options,
               std::ostream& out,
               std::ostream& err);
int runDesktop(const GameDefinition& game, const CommandLine& options, std::ostream& err);

// One desktop run, frame by frame (runDesktop loops over it; tests reach into its window).
class DesktopRun {
public:
    // The run ready for its first frame, or null with the exit status in `status` and the reason
    // on `err`.
    static std::unique_ptr<DesktopRun> start(const GameDefinition& game,
                                             const CommandLine& options,
                                             std::ostream& out,
                                             std::ostream& err,
                                             int& status);
    static std::unique_ptr<DesktopRun>
    start(const GameDefinition& game, const CommandLine& options, std::ostream& err, int& status);
    ~DesktopRun();

    // One frame; false once the run is over.
    bool frame();
    // Writes what the run leaves behind (dump, recording, state hash, preferences; the screenshot
    // was saved by the last frame) and returns the exit status.
    int finish();

    Game& game();
    SdlPlatform& platform();
    Presenter& presenter();
    FrameLoop& loop();

private:
    struct Parts;
    explicit DesktopRun(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};

} // namespace hf
