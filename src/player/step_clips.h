// StepClips: the two footstep sounds of one kind of ground, written as a pair of sound names
// (["footstep_wood", "footstep_wood2"]): the first for the player's own footstep source, the
// second for the other one, so that the two feet never sound alike. A pair is whole or refused.
#pragma once

#include "platform/audio/audio_clip_ref.h"
#include "platform/core/reflection.h"

namespace hf {

class StepClips final : public CustomField {
public:
    // Errors ("path: reason"): not a list of two, a null in it, or what a sound name is refused
    // for (an unknown sound, a malformed recipe).
    bool load(const nlohmann::json& value,
              const RefResolver& refs,
              const std::string& path,
              std::vector<std::string>& errors) override;
    nlohmann::json dump() const override;

    const AudioClipRef& first() const { return first_; }
    const AudioClipRef& second() const { return second_; }
    // Both sounds are there: what a scene has given, never what it left out.
    bool given() const { return first_ && second_; }

private:
    AudioClipRef first_;
    AudioClipRef second_;
};

} // namespace hf
