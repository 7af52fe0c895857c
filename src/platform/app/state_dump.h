// The state dump: JSON of the frame, the clocks, the active scene, every object with its
// placement and the reflected fields of its components and scripts, and the log lines written
// since the previous dump. It holds no wall-clock figures, so equal runs give equal dumps.
#pragma once

#include <nlohmann/json.hpp>

namespace hf {

class Engine;

// Takes the log lines pending since the previous dump.
nlohmann::json dumpState(Engine& engine);
// The same without the log (which it leaves pending): the game's state alone.
nlohmann::json dumpWorld(Engine& engine);

} // namespace hf
