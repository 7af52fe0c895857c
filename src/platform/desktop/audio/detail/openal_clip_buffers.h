// OpenAlClipBuffers: the OpenAL buffer of every clip an OpenAL device plays. A clip is uploaded
// once, as mono float samples where the library takes them and 16-bit ones otherwise, and shared
// by all the voices that play it. The buffer of a clip that a shared_ptr owns is kept while the
// clip lives (a footstep is not uploaded at every step); that of a borrowed clip only while a
// voice plays it. The device's context must be current for every call, the destructor included.
#pragma once

#include "platform/audio/audio_clip.h"

#include <AL/al.h>

#include <cstddef>
#include <map>
#include <memory>

namespace hf {

class OpenAlClipBuffers {
public:
    explicit OpenAlClipBuffers(bool floatSamples) : floatSamples_(floatSamples) {}
    ~OpenAlClipBuffers();
    OpenAlClipBuffers(const OpenAlClipBuffers&) = delete;
    OpenAlClipBuffers& operator=(const OpenAlClipBuffers&) = delete;

    // The clip's buffer, uploaded if needed, counted as used once more; 0 when it cannot be made.
    ALuint acquire(const std::shared_ptr<const AudioClip>& clip);
    // One use of the clip's buffer is over. A voice drops its own reference to the clip first,
    // so that a clip nobody else owns is seen as gone.
    void release(const AudioClip* clip);
    // Frees the buffers of clips that are gone and that no voice plays.
    void collect();

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const AudioClip> owner; // empty from the start for a borrowed clip
        ALuint buffer = 0;
        int users = 0;
    };

    static bool unused(const Entry& entry) { return entry.users == 0 && entry.owner.expired(); }
    ALuint upload(const AudioClip& clip) const;

    bool floatSamples_;
    std::map<const AudioClip*, Entry> entries_;
};

} // namespace hf
