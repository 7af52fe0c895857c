/*
 * Keeps a map of live voices instead of playing them: start() adds an entry under a new id, while
 * update() and stop() do nothing for an id the map lacks.
 */
#include "platform/audio/null_audio_device.h"

namespace hf {

VoiceId NullAudioDevice::start(std::shared_ptr<const AudioClip> clip,
                               const VoiceSettings& settings,
                               double offset) {
    const VoiceId id = next_++;
    // Zero is skipped when the counter wraps, so start() does not return it.
    if (next_ == 0) next_ = 1;
    voices_[id] = Voice{std::move(clip), settings, offset};
    ++started_;
    return id;
}

void NullAudioDevice::update(VoiceId voice, const VoiceSettings& settings) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.settings = settings;
}

void NullAudioDevice::stop(VoiceId voice) { voices_.erase(voice); }

const NullAudioDevice::Voice* NullAudioDevice::voice(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

} // namespace hf
