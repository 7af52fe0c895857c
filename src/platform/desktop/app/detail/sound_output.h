// The desktop's sound device: the sound card through OpenAL, or none when muted or when there is
// no card (then the null device keeps the audio clock, and the game says so in one log line).
// Call it before the game's audio is installed (GameOptions::installDevices).
#pragma once

namespace hf {

class Engine;

void installSoundOutput(Engine& engine, bool mute);

} // namespace hf
