// AudioDevice: where the sound goes. The scene's audio system tells a device which voices to start
// and stop, how loud and where each one is, and where the listener stands; the device only makes
// it audible. The null device (headless runs, tests) just records what it is told; a desktop
// device mixes in 3D. A device never decides when a sound ends: the audio clock does (see
// audio_source.h), so both kinds of device agree on what is playing.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"

#include <cstdint>
#include <memory>

namespace hf {

using VoiceId = std::uint32_t; // 0 is never a voice

struct VoiceSettings {
    float gain = 1;  // 0..1, already 0 when muted
    float pitch = 1; // playback rate
    bool loop = false;
    Vec3 position{0, 0, 0};
    float spatialBlend = 0; // 0: plain stereo-centre sound, 1: fully placed in 3D
    float minDistance = 1;  // full loudness up to here
    float maxDistance = 500;

    friend bool operator==(const VoiceSettings&, const VoiceSettings&) = default;
};

struct ListenerPose {
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    Vec3 up{0, 1, 0};
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts `clip` at `offset` seconds into it (a voice whose start fell between two frames).
    virtual VoiceId
    start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double offset) = 0;
    // New settings for a live voice, once a frame.
    virtual void update(VoiceId voice, const VoiceSettings& settings) = 0;
    // Ends a voice; stopping one the device has already finished is harmless.
    virtual void stop(VoiceId voice) = 0;
    virtual void setListener(const ListenerPose& pose) = 0;
};

} // namespace hf
