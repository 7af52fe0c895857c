// OpenAlDevice: the desktop sound device, on OpenAL Soft. Every clip is uploaded once as a mono
// buffer; every voice is a source from a fixed pool, heard from the listener's pose. Voices with
// a spatialBlend of 0 play at the listener, neither panned nor faded; above 0 they sit at their
// position and fade with the inverse-distance-clamped model (minDistance is the distance of full
// loudness, maxDistance where the fading stops), as strongly as the blend says. When every
// source is busy, the quietest sound (the new one included, the oldest among equals) is cut, and
// the first cut writes one log line.
//
// open() plays to a sound card; openLoopback() mixes into memory on render() instead, so a test
// can listen to exact samples. Positions arrive in the game's left-handed frame and are turned
// into OpenAL's right-handed one here. All calls come from one thread.
#pragma once

#include "platform/audio/audio_device.h"
#include "platform/desktop/audio/detail/openal_clip_buffers.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace hf {

class Log;

struct OpenAlConfig {
    std::string deviceName; // empty: the system's default output
    std::size_t maxVoices = 64;
};

struct LoopbackFormat {
    int sampleRate = 48000;
    int channels = 2; // 1 (mono) or 2 (stereo: left, right); samples are floats
    std::size_t maxVoices = 64;
};

class OpenAlDevice final : public AudioDevice {
public:
    // The device, or null with the reason in `error` ("cannot open the default device", ...).
    // Voices cut for want of sources are reported to `log` when given.
    static std::unique_ptr<OpenAlDevice>
    open(const OpenAlConfig& config, Log* log, std::string& error);
    static std::unique_ptr<OpenAlDevice>
    openLoopback(const LoopbackFormat& format, Log* log, std::string& error);
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    VoiceId start(std::shared_ptr<const AudioClip> clip,
                  const VoiceSettings& settings,
                  double offset) override;
    void update(VoiceId voice, const VoiceSettings& settings) override;
    void stop(VoiceId voice) override;
    void setListener(const ListenerPose& pose) override;

    // Loopback devices only: mixes the next `frames` sample frames, interleaved by channel.
    // Empty for a device that plays to a sound card.
    std::vector<float> render(std::size_t frames);

    bool isLoopback() const { return renderSamples_ != nullptr; }
    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Voices that hold a source (a cut or finished-before-start voice holds none).
    std::size_t liveVoiceCount() const { return voices_.size(); }
    bool isLive(VoiceId voice) const { return voices_.contains(voice); }
    std::size_t cutVoiceCount() const { return cutVoices_; }
    // Clips with an uploaded buffer.
    std::size_t bufferCount() const { return buffers_->size(); }

private:
    struct Slot {
        ALuint source = 0;
        VoiceId voice = 0; // 0: free
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        std::uint64_t order = 0; // when it started, for choosing among equally quiet voices
    };

    OpenAlDevice(ALCdevice* device,
                 ALCcontext* context,
                 LPALCRENDERSAMPLESSOFT renderSamples,
                 int channels,
                 Log* log,
                 std::size_t maxVoices);

    void makeCurrent() const;
    VoiceId nextVoiceId();
    // A free slot, a new one, or the quietest voice's when it is quieter than `loudness`;
    // null when the new sound is the one to cut.
    Slot* slotFor(float loudness);
    float loudness(const VoiceSettings& settings) const;
    void apply(Slot& slot, const VoiceSettings& settings, bool force);
    void release(Slot& slot);

    ALCdevice* device_;
    ALCcontext* context_;
    LPALCRENDERSAMPLESSOFT renderSamples_; // null unless loopback
    Log* log_;
    std::size_t maxVoices_;
    std::string name_;
    int sampleRate_ = 0;
    int channels_ = 2;
    std::optional<OpenAlClipBuffers> buffers_; // emptied before the context goes
    std::vector<Slot> slots_;
    std::unordered_map<VoiceId, std::size_t> voices_; // live voice -> index in slots_
    ListenerPose listener_;
    VoiceId nextId_ = 1;
    std::uint64_t started_ = 0;
    std::size_t cutVoices_ = 0;
};

} // namespace hf
