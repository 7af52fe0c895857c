// The headless runner: the game without window or sound card, driven by an input file at a
// fixed frame time, ending with a state dump. Exit status 0 on a finished run (or a quit from the
// game), 2 on a bad scene, input file or option.
#pragma once

#include "platform/app/command_line.h"

#include <iosfwd>

namespace hf {

class Game;

int runHeadless(const CommandLine& options, std::ostream& err);

} // namespace hf
