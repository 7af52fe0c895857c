// `hollowfield --check-scenes`: every scene file of the assets folder validated, each error on
// `err`; the exit status is 0 only when all of them are good.
#pragma once

#include "platform/app/command_line.h"

#include <ostream>

namespace hf {

struct GameDefinition;

int runSceneCheck(const GameDefinition& game,
                  const CommandLine& options,
                  std::ostream& out,
                  std::ostream& err);

} // namespace hf
