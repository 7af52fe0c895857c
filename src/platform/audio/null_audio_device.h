// NullAudioDevice: the device of headless runs and tests. It plays nothing and remembers the live
// voices and the listener pose, so a test can see what a real device would have been told.
#pragma once

#include "platform/audio/audio_device.h"

#include <cstddef>
#include <map>

namespace hf {

class NullAudioDevice final : public AudioDevice {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double offset = 0;
    };

    VoiceId start(std::shared_ptr<const AudioClip> clip,
                  const VoiceSettings& settings,
                  double offset) override;
    void update(VoiceId voice, const VoiceSettings& settings) override;
    void stop(VoiceId voice) override;
    void setListener(const ListenerPose& pose) override { listener_ = pose; }

    const std::map<VoiceId, Voice>& voices() const { return voices_; }
    const Voice* voice(VoiceId id) const;
    std::size_t startedCount() const { return started_; }
    const ListenerPose& listener() const { return listener_; }

private:
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    std::size_t started_ = 0;
    ListenerPose listener_;
};

} // namespace hf
