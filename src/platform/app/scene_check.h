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

// `hollowfield --format-scenes`: every scene and piece file rewritten as people edit it (see
// scene_text.h), naming each file changed; status 2 when a file cannot be read or written.
int runSceneFormat(const GameDefinition& game,
                   const CommandLine& options,
                   std::ostream& out,
                   std::ostream& err);

} // namespace hf
