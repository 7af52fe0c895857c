// The headless runner: the game without window or sound card, driven by an input file at a
// fixed frame time (or the file's own `dt`), ending with a state dump, a recording and a state
// hash as asked. Exit status 0 on a finished run (or a quit from the game), 2 on a bad scene,
// input file or option, or a dump or recording that could not be written.
#pragma once

#include "platform/app/command_line.h"

#include <iosfwd>

namespace hf {

class Engine;
class NullCameraDrawer;
struct GameDefinition;

// `game` gives the classes, and the scene and assets folder when the options name none. The
// state hash goes to `out` (standard output without it), every other line to `err`.
int runHeadless(const GameDefinition& game,
                const CommandLine& options,
                std::ostream& out,
                std::ostream& err);
int runHeadless(const GameDefinition& game, const CommandLine& options, std::ostream& err);

// What a window's render does for the scripts after a frame (the cameras' render callbacks, in
// draw order, on the engine's screen size), with nothing drawn. Sessions driven without the
// runner call it after each frame to behave as the runner does.
void renderWithoutWindow(Engine& engine, NullCameraDrawer& drawer);

} // namespace hf
