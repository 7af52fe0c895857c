// The desktop's sound card behind the engine's AudioOutput. Call installOpenAlOutput before
// installAudio (which only adds what is missing, so it then keeps this output):
//
//     installOpenAlOutput(engine);     // false: no sound card, the null device takes over
//     installAudio(engine, soundsFolder);
//
// Without a usable device the game plays on in silence with one log line,
// "AUDIO: no sound device (<reason>); sound is off"; it never fails for lack of sound.
#pragma once

#include "platform/desktop/audio/openal_device.h"

namespace hf {

class Engine;

// Opens `config.deviceName` (the default output when empty) and adds an AudioOutput that plays
// on it; true on success. On failure logs the line above and adds nothing. An engine that has
// an output already keeps it: nothing is opened and the result is false.
bool installOpenAlOutput(Engine& engine, const OpenAlConfig& config = {});

} // namespace hf
