// AudioClipRef: the field type for "a clip" in scripts and audio sources. A scene file names the
// sound by its recipe name ("footstep") or writes null for none; loading finds it in the engine's
// AudioLibrary. The dump shows the name again (or null).
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/reflection.h"

#include <memory>
#include <string>

namespace hf {

class AudioClipRef final : public CustomField {
public:
    AudioClipRef() = default;
    explicit AudioClipRef(std::shared_ptr<const AudioClip> clip) { reset(std::move(clip)); }
    AudioClipRef(const AudioClipRef&) = default;
    AudioClipRef& operator=(const AudioClipRef&) = default;

    // Errors ("path: reason"): not a string or null, an unknown sound, a malformed recipe, or an
    // engine without a sound library.
    bool load(const nlohmann::json& value,
              const RefResolver& refs,
              const std::string& path,
              std::vector<std::string>& errors) override;
    nlohmann::json dump() const override;

    const AudioClip* get() const { return clip_.get(); }
    const std::shared_ptr<const AudioClip>& shared() const { return clip_; }
    const AudioClip* operator->() const { return clip_.get(); }
    explicit operator bool() const { return clip_ != nullptr; }
    void reset(std::shared_ptr<const AudioClip> clip = nullptr) { clip_ = std::move(clip); }

private:
    std::shared_ptr<const AudioClip> clip_;
};

} // namespace hf
