/*
 * Builds the AudioOutput only around a device that has opened, then passes ownership from device
 * to output to engine, so an early return leaves the engine's services as they were.
 */
#include "platform/desktop/audio/openal_output.h"

#include "platform/audio/audio_output.h"
#include "platform/core/engine.h"

namespace hf {

bool installOpenAlOutput(Engine& engine, const OpenAlConfig& config) {
    if (engine.service<AudioOutput>()) return false;
    std::string error;
    std::unique_ptr<OpenAlDevice> device = OpenAlDevice::open(config, &engine.log(), error);
    if (!device) {
        engine.log().write("AUDIO: no sound device (" + error + "); sound is off");
        return false;
    }
    engine.addService(std::make_unique<AudioOutput>(std::move(device)));
    return true;
}

} // namespace hf
