// AudioOutput: the engine's audio device, as an engine service. Headless engines get the null
// device; the desktop build adds an output with its own device before installing audio.
#pragma once

#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/engine.h"

#include <memory>
#include <utility>

namespace hf {

class AudioOutput final : public EngineService {
public:
    // A null `device` means the null device.
    explicit AudioOutput(std::unique_ptr<AudioDevice> device = nullptr)
        : device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()) {}
    AudioDevice& device() const { return *device_; }

private:
    std::unique_ptr<AudioDevice> device_;
};

} // namespace hf
