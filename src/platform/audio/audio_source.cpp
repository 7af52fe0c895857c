/*
 * Tracks voices by start and end times on the audio clock and leaves the device to follow. play
 * and playOneShot only record a voice with id 0; advance later starts it on the device, updates
 * it, and releases it once its end is reached. The own clip lives in main_, the clips played once
 * in oneShots_.
 */
#include "platform/audio/audio_source.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

#include <algorithm>
#include <cmath>

namespace hf {

namespace {

// NaN is tested first because std::clamp would let it through; infinities are brought to the
// nearer bound.
float clampOr(float value, float lo, float hi, float fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, lo, hi);
}

float keptPitch(float pitch) {
    return clampOr(pitch, AudioSource::kMinPitch, AudioSource::kMaxPitch, 1.0f);
}

// How long a clip sounds at `pitch`, in seconds of audio clock.
double duration(const AudioClip& clip, float pitch) { return clip.length() / pitch; }

} // namespace

AudioSource::~AudioSource() { releaseAll(); }

double AudioSource::clock() const { return engine().time().unscaledTime; }

bool AudioSource::live() const { return isActiveAndEnabled(); }

void AudioSource::play() { schedule(0.0); }

void AudioSource::playDelayed(float seconds) {
    schedule(std::isnan(seconds) ? 0.0 : std::max(0.0, static_cast<double>(seconds)));
}

// At clock 10, a delay of 0.3 and a 0.5 s clip at pitch 2 give startAt 10.3 and endAt 10.55.
// Marking the source live here keeps the next advance from calling play() for playOnAwake, which
// would discard the delay.
void AudioSource::schedule(double delay) {
    if (!live()) return;
    if (main_) release(*main_);
    main_.reset();
    // A play before the system has seen the source counts as its awakening.
    wasLive_ = true;
    const AudioClip* own = clip.get();
    if (own && own->sampleCount() > 0) {
        Voice v;
        v.clip = clip.shared();
        v.startAt = clock() + delay;
        v.pitch = keptPitch(pitch);
        v.loop = loop;
        v.endAt = loop ? kForever : v.startAt + duration(*own, v.pitch);
        main_ = std::move(v);
    }
    refreshDump();
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> once, float volumeScale) {
    if (!once || !live() || once->sampleCount() == 0) return;
    Voice v;
    v.startAt = clock();
    v.pitch = keptPitch(pitch);
    // Must come before the move below, which empties `once`.
    v.endAt = v.startAt + duration(*once, v.pitch);
    v.clip = std::move(once);
    v.volumeScale = clampOr(volumeScale, 0.0f, std::numeric_limits<float>::max(), 0.0f);
    oneShots_.push_back(std::move(v));
}

void AudioSource::playOneShot(const AudioClipRef& once, float volumeScale) {
    playOneShot(once.shared(), volumeScale);
}

void AudioSource::stop() {
    releaseAll();
    refreshDump();
}

bool AudioSource::isPlaying() const {
    // Comparing clips makes a swapped `clip` count as not playing at once, before advance releases
    // the old voice.
    if (!main_ || !live() || main_->clip != clip.shared()) return false;
    return clock() < main_->endAt;
}

double AudioSource::time() const {
    if (!isPlaying()) return 0.0;
    const double elapsed = (clock() - main_->startAt) * main_->pitch;
    if (elapsed <= 0.0) return 0.0;
    // A looping 2 s clip at pitch 1.5, started 3 s ago, has covered 4.5 s of sound and is 0.5 s
    // into its pass.
    return std::fmod(elapsed, main_->clip->length());
}

float AudioSource::effectiveVolume() const {
    return mute ? 0.0f : clampOr(volume, 0.0f, 1.0f, 0.0f);
}

void AudioSource::onLoaded() { volume = clampOr(volume, 0.0f, 1.0f, 0.0f); }

VoiceSettings AudioSource::settingsFor(const Voice& voice) const {
    VoiceSettings s;
    // A volumeScale above 1 can lift a quiet source, but the product is capped: 0.8 × 2 gives 1.
    s.gain = std::min(1.0f, effectiveVolume() * voice.volumeScale);
    s.pitch = voice.pitch;
    s.loop = voice.loop;
    s.position = transform().position();
    s.spatialBlend = clampOr(spatialBlend, 0.0f, 1.0f, 0.0f);
    s.minDistance = clampOr(minDistance, 0.0f, std::numeric_limits<float>::max(), 1.0f);
    s.maxDistance = std::max(s.minDistance,
                             clampOr(maxDistance, 0.0f, std::numeric_limits<float>::max(), 500.0f));
    return s;
}

// Clearing the id makes a second release do nothing; a voice still waiting for its start has id 0
// and nothing to stop.
void AudioSource::release(Voice& voice) {
    if (voice.id != 0 && device_) device_->stop(voice.id);
    voice.id = 0;
}

void AudioSource::releaseAll() {
    if (main_) release(*main_);
    main_.reset();
    for (Voice& v : oneShots_) release(v);
    oneShots_.clear();
}

void AudioSource::advance(double now, AudioDevice* device) {
    if (!live()) {
        // Switched off: silent, and nothing resumes when it comes back.
        releaseAll();
        wasLive_ = false;
        refreshDump();
        return;
    }
    if (!wasLive_) {
        wasLive_ = true;
        if (playOnAwake) play();
    }
    volume = clampOr(volume, 0.0f, 1.0f, 0.0f);
    if (main_ && main_->clip != clip.shared()) {
        release(*main_);
        main_.reset();
    }
    if (main_ && main_->loop != loop) {
        const double pass = duration(*main_->clip, main_->pitch);
        if (!loop) {
            // Looping switched off: the pass under way is the last one.
            const double elapsed = now - main_->startAt;
            // With a pass of 0.5 s and 1.2 s elapsed, ceil(2.4) is 3 passes, so the end falls 1.5
            // s after the start. During the delay, one full pass is still to come.
            const double passes = elapsed <= 0.0 ? 1.0 : std::ceil(elapsed / pass);
            main_->endAt = main_->startAt + passes * pass;
        } else if (now < main_->endAt) {
            main_->endAt = kForever;
        }
        main_->loop = loop;
    }

    // Returns false once the voice has ended.
    auto step = [&](Voice& v) {
        // Tested before the start, so a voice whose whole span fell between two steps is dropped
        // without reaching the device.
        if (now >= v.endAt) {
            release(v);
            return false;
        }
        // Without a device the voice stays and still ends by the clock.
        if (now < v.startAt || !device) return true;
        const VoiceSettings settings = settingsFor(v);
        if (v.id == 0) {
            // Skips what should already have sounded, in clip seconds: 0.01 s late at pitch 2
            // starts 0.02 s in. The remainder keeps a loop's offset within the clip.
            const double offset = std::fmod((now - v.startAt) * v.pitch, v.clip->length());
            v.id = device->start(v.clip, settings, offset);
            // Remembered because release, also called from stop() and the destructor, is given no
            // device.
            device_ = device;
        } else {
            device->update(v.id, settings);
        }
        return true;
    };
    if (main_ && !step(*main_)) main_.reset();
    std::erase_if(oneShots_, [&](Voice& v) { return !step(v); });
    refreshDump();
}

void AudioSource::refreshDump() {
    playing = isPlaying();
    playbackTime = static_cast<float>(time());
}

} // namespace hf
