/*
 * Keeps one OpenAL buffer per clip, keyed by the clip's address, with a count of the voices using
 * it. acquire uploads on first use and raises the count; release lowers it. A buffer is deleted
 * when its count is zero and its owner has expired, either in release or later in collect.
 */
#include "platform/desktop/audio/detail/openal_clip_buffers.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace hf {

namespace {

// Compares control blocks, not addresses, so it still works when the weak pointer has expired. Two
// empty owners count as the same.
bool sameOwner(const std::weak_ptr<const AudioClip>& a, const std::shared_ptr<const AudioClip>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

OpenAlClipBuffers::~OpenAlClipBuffers() {
    for (auto& [clip, entry] : entries_) alDeleteBuffers(1, &entry.buffer);
}

ALuint OpenAlClipBuffers::acquire(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->sampleCount() == 0) return 0;
    // An owned clip that a voice still holds cannot have its address reused, so only entries with
    // no users need this check.
    auto it = entries_.find(clip.get());
    // Another clip now living at the address of one that is gone: its buffer is stale.
    if (it != entries_.end() && it->second.users == 0 && !sameOwner(it->second.owner, clip)) {
        alDeleteBuffers(1, &it->second.buffer);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        const ALuint buffer = upload(*clip);
        if (buffer == 0) return 0;
        Entry entry;
        entry.owner = clip;
        entry.buffer = buffer;
        it = entries_.emplace(clip.get(), entry).first;
    }
    ++it->second.users;
    return it->second.buffer;
}

void OpenAlClipBuffers::release(const AudioClip* clip) {
    auto it = entries_.find(clip);
    if (it == entries_.end()) return;
    if (it->second.users > 0) --it->second.users;
    if (unused(it->second)) {
        alDeleteBuffers(1, &it->second.buffer);
        entries_.erase(it);
    }
}

void OpenAlClipBuffers::collect() {
    std::erase_if(entries_, [](auto& item) {
        if (!unused(item.second)) return false;
        alDeleteBuffers(1, &item.second.buffer);
        return true;
    });
}

ALuint OpenAlClipBuffers::upload(const AudioClip& clip) const {
    // A stray NaN would silence the whole mix, not just this clip.
    std::vector<float> samples(clip.samples());
    // NaN is tested first because clamp would let it through; infinities become -1 or 1.
    for (float& s : samples) s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
    // Clears any older error, so that the checks below report on these calls only.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    if (floatSamples_) {
        alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(float)), clip.sampleRate());
    } else {
        std::vector<ALshort> pcm(samples.size());
        // The clamp above keeps this in range: 1.0 gives 32767 and -0.5 gives -16384.
        std::transform(samples.begin(), samples.end(), pcm.begin(),
                       [](float s) { return static_cast<ALshort>(std::lround(s * 32767.0f)); });
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip.sampleRate());
    }
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

} // namespace hf
