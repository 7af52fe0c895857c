/*
 * Plays the game's voices on a limited set of OpenAL sources, either to a sound card or into
 * memory through the loopback extension. start cleans the settings, finds a slot, attaches the
 * clip's shared buffer and plays; update and stop find the slot again through voices_. When the
 * slots are full, slotFor weighs the newcomer against the playing voices and may cut one. A voice
 * id outlives its sound, so calls with an id that has lost its slot do nothing. The methods that
 * touch sources, buffers or the listener make this device's context current first.
 */
#include "platform/desktop/audio/openal_device.h"

#include "platform/core/log.h"
#include "platform/desktop/audio/detail/quiet_stderr.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace hf {

namespace {

// The inverse-distance model fades nothing at a reference distance of 0; keep a tiny one.
constexpr float kShortestDistance = 0.01f;

// OpenAL Soft reads its log level at its first call. Unless the player chose one, keep it
// quiet: a missing sound card is one line in the game's log, not a page of library errors.
// True when the player asked for the library's messages.
bool keepOpenAlQuiet() {
    const char* level = std::getenv("ALSOFT_LOGLEVEL");
    // The last argument forbids overwriting, and this must run before the first OpenAL call to
    // have an effect.
    if (!level) ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    return level && std::string_view(level) != "0";
}

// The game's frame is left-handed (+Z forward), OpenAL's right-handed (-Z forward).
Vec3 toAl(Vec3 v) { return {v.x, v.y, -v.z}; }

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Replaces values OpenAL would reject or that would spoil the mixing. A gain that is negative or
// not finite becomes 0, and a pitch that is not finite and positive becomes 1. The distances end
// up finite with maxDistance at least minDistance, which the clamp in loudness requires: a minimum
// of 10 with a maximum of 5 gives 10 and 10.
VoiceSettings sane(VoiceSettings s) {
    s.gain = std::isfinite(s.gain) ? std::max(0.0f, s.gain) : 0.0f;
    if (!(std::isfinite(s.pitch) && s.pitch > 0.0f)) s.pitch = 1.0f;
    s.spatialBlend = std::isnan(s.spatialBlend) ? 0.0f : std::clamp(s.spatialBlend, 0.0f, 1.0f);
    constexpr float kFar = std::numeric_limits<float>::max();
    s.minDistance =
        std::isnan(s.minDistance) ? 1.0f : std::clamp(s.minDistance, kShortestDistance, kFar);
    s.maxDistance = std::isnan(s.maxDistance) ? 500.0f : std::min(s.maxDistance, kFar);
    s.maxDistance = std::max(s.maxDistance, s.minDistance);
    if (!finite(s.position)) s.position = Vec3(0.0f);
    return s;
}

template <class Fn>
Fn alcFunction(ALCdevice* device, const char* name) {
    return reinterpret_cast<Fn>(alcGetProcAddress(device, name));
}

} // namespace

std::unique_ptr<OpenAlDevice>
OpenAlDevice::open(const OpenAlConfig& config, Log* log, std::string& error) {
    const bool libraryMayTalk = keepOpenAlQuiet();
    // Null asks OpenAL for its default device.
    const char* wanted = config.deviceName.empty() ? nullptr : config.deviceName.c_str();
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    {
        // The scope ends the redirection right after the probe, so later messages reach standard
        // error again.
        std::optional<QuietStderr> quiet;
        if (!libraryMayTalk) quiet.emplace();
        device = alcOpenDevice(wanted);
        if (device) context = alcCreateContext(device, nullptr);
    }
    const std::string which =
        wanted ? "device \"" + config.deviceName + "\"" : std::string("the default device");
    if (!device) {
        error = "cannot open " + which;
        return nullptr;
    }
    if (!context) {
        alcCloseDevice(device);
        error = "cannot start mixing on " + which;
        return nullptr;
    }
    // Without a render function this device plays by itself, and render returns nothing.
    return std::unique_ptr<OpenAlDevice>(
        new OpenAlDevice(device, context, nullptr, 2, log, config.maxVoices));
}

std::unique_ptr<OpenAlDevice>
OpenAlDevice::openLoopback(const LoopbackFormat& format, Log* log, std::string& error) {
    keepOpenAlQuiet();
    if (format.channels != 1 && format.channels != 2) {
        error = "loopback output must have 1 or 2 channels";
        return nullptr;
    }
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL cannot mix into memory (no ALC_SOFT_loopback)";
        return nullptr;
    }
    // Extension functions are not linked directly; their addresses are asked for by name at run
    // time.
    auto openFn = alcFunction<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
    auto supportedFn =
        alcFunction<LPALCISRENDERFORMATSUPPORTEDSOFT>(nullptr, "alcIsRenderFormatSupportedSOFT");
    auto renderFn = alcFunction<LPALCRENDERSAMPLESSOFT>(nullptr, "alcRenderSamplesSOFT");
    if (!openFn || !supportedFn || !renderFn) {
        error = "OpenAL lacks the loopback functions";
        return nullptr;
    }
    ALCdevice* device = openFn(nullptr);
    if (!device) {
        error = "cannot open a loopback device";
        return nullptr;
    }
    const ALCint channels = format.channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT;
    // The format has to be checked before the context is created with it, and the device closed on
    // each failure from here on.
    if (!supportedFn(device, format.sampleRate, channels, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        error = "loopback format not supported (" + std::to_string(format.sampleRate) + " Hz, " +
                std::to_string(format.channels) + " float channels)";
        return nullptr;
    }
    std::vector<ALCint> attributes{ALC_FORMAT_CHANNELS_SOFT, channels,      ALC_FORMAT_TYPE_SOFT,
                                   ALC_FLOAT_SOFT,           ALC_FREQUENCY, format.sampleRate};
    // Head-related filtering would colour the samples a test listens to.
    if (alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) {
        attributes.push_back(ALC_HRTF_SOFT);
        attributes.push_back(ALC_FALSE);
    }
    // The attribute list is pairs ended by a zero, so this must be pushed last.
    attributes.push_back(0);
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context) {
        alcCloseDevice(device);
        error = "cannot start mixing on a loopback device";
        return nullptr;
    }
    return std::unique_ptr<OpenAlDevice>(
        new OpenAlDevice(device, context, renderFn, format.channels, log, format.maxVoices));
}

// Takes over the device and the context; the destructor destroys both. The context is made current
// before anything else because the al calls below act on the current one.
OpenAlDevice::OpenAlDevice(ALCdevice* device,
                           ALCcontext* context,
                           LPALCRENDERSAMPLESSOFT renderSamples,
                           int channels,
                           Log* log,
                           std::size_t maxVoices)
    : device_(device), context_(context), renderSamples_(renderSamples), log_(log),
      maxVoices_(std::max<std::size_t>(1, maxVoices)), channels_(channels) {
    makeCurrent();
    const ALCchar* name = nullptr;
    // The extension gives the fuller device name; the plain specifier is the fallback when it is
    // absent or returns null.
    if (alcIsExtensionPresent(device_, "ALC_ENUMERATE_ALL_EXT"))
        name = alcGetString(device_, ALC_ALL_DEVICES_SPECIFIER);
    if (!name) name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    name_ = name ? name : "";
    ALCint rate = 0;
    alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate);
    sampleRate_ = rate;
    // The loudness estimate follows this same model, so the two must change together.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    buffers_.emplace(alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE);
    // Room for all the slots up front keeps Slot pointers valid as slots are added; voices_ stores
    // indices.
    slots_.reserve(maxVoices_);
    setListener({});
}

// The order matters: OpenAL will not delete a buffer that a source still holds, so sources go
// first, then buffers while the context is still current. The context is unset before it is
// destroyed, and the device closes last.
OpenAlDevice::~OpenAlDevice() {
    makeCurrent();
    for (Slot& slot : slots_) {
        alSourceStop(slot.source);
        alSourcei(slot.source, AL_BUFFER, 0);
        alDeleteSources(1, &slot.source);
    }
    slots_.clear();
    voices_.clear();
    buffers_.reset();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// OpenAL's current context is shared by the whole process, so another device may have changed it
// since the last call.
void OpenAlDevice::makeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

VoiceId OpenAlDevice::nextVoiceId() {
    const VoiceId id = nextId_++;
    // Zero marks a free slot, so it is skipped when the counter wraps.
    if (nextId_ == 0) nextId_ = 1;
    return id;
}

VoiceId OpenAlDevice::start(std::shared_ptr<const AudioClip> clip,
                            const VoiceSettings& settings,
                            double offset) {
    // Every start gets an id, even one that stays silent: the caller only knows "started".
    const VoiceId id = nextVoiceId();
    if (!clip || clip->sampleCount() == 0) return id;
    makeCurrent();
    const VoiceSettings s = sane(settings);
    const double length = clip->length();
    if (!(std::isfinite(offset) && offset > 0.0)) offset = 0.0;
    if (offset >= length) {
        if (!s.loop) return id; // its time is already over
        // A looping clip is joined where it would be by now: an offset of 7.5 s in a 2 s clip
        // becomes 1.5 s.
        offset = std::fmod(offset, length);
    }
    // A clip still owned when its last voice ended kept its buffer; it is freed here once the
    // owner has gone.
    buffers_->collect();
    Slot* slot = slotFor(loudness(s));
    if (!slot) return id;
    const ALuint buffer = buffers_->acquire(clip);
    // The slot's voice is still 0 here, so it stays free for the next start.
    if (buffer == 0) return id;
    slot->voice = id;
    slot->clip = std::move(clip);
    slot->order = ++started_;
    alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
    // Forced, because a new slot's default settings could equal these though its source was never
    // given them.
    apply(*slot, s, true);
    // The offset applies to the attached buffer, so it is set after the buffer and before playing.
    alSourcef(slot->source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    alSourcePlay(slot->source);
    voices_[id] = static_cast<std::size_t>(slot - slots_.data());
    return id;
}

void OpenAlDevice::update(VoiceId voice, const VoiceSettings& settings) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    makeCurrent();
    apply(slots_[it->second], sane(settings), false);
}

void OpenAlDevice::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    makeCurrent();
    release(slots_[it->second]);
}

void OpenAlDevice::setListener(const ListenerPose& pose) {
    const ListenerPose fallback;
    listener_.position = finite(pose.position) ? pose.position : fallback.position;
    // Forward and up are replaced as a pair, so a good vector is not combined with an unrelated
    // fallback.
    const bool turned = finite(pose.forward) && finite(pose.up) && glm::length(pose.forward) > 0 &&
                        glm::length(pose.up) > 0;
    listener_.forward = turned ? pose.forward : fallback.forward;
    listener_.up = turned ? pose.up : fallback.up;
    makeCurrent();
    const Vec3 p = toAl(listener_.position);
    const Vec3 f = toAl(listener_.forward);
    const Vec3 u = toAl(listener_.up);
    const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

// Returns interleaved samples, frames times channels of them. Long requests are split into chunks
// so each count fits OpenAL's size type: 100000 stereo frames become 65536 and then 34464, the
// second starting at sample 131072.
std::vector<float> OpenAlDevice::render(std::size_t frames) {
    if (!renderSamples_) return {};
    std::vector<float> samples(frames * static_cast<std::size_t>(channels_));
    constexpr std::size_t kChunk = 1 << 16;
    for (std::size_t done = 0; done < frames; done += kChunk) {
        const std::size_t count = std::min(kChunk, frames - done);
        renderSamples_(device_, samples.data() + done * static_cast<std::size_t>(channels_),
                       static_cast<ALCsizei>(count));
    }
    return samples;
}

// Estimates what the listener hears, by the clamped inverse-distance formula with spatialBlend as
// the rolloff. With gain 1, minDistance 1 and a distance of 5, a blend of 1 gives 1 / (1 + 4) =
// 0.2 and a blend of 0.5 gives 1 / (1 + 2), about 0.33.
float OpenAlDevice::loudness(const VoiceSettings& s) const {
    if (s.spatialBlend <= 0.0f) return s.gain;
    const float distance =
        std::clamp(glm::length(s.position - listener_.position), s.minDistance, s.maxDistance);
    return s.gain * s.minDistance / (s.minDistance + s.spatialBlend * (distance - s.minDistance));
}

// Tries the cheapest choice first: a free slot, a new source, a voice that has already ended, and
// last the quietest voice. The returned slot has no voice or clip; null means the newcomer is not
// to be heard.
OpenAlDevice::Slot* OpenAlDevice::slotFor(float newLoudness) {
    for (Slot& slot : slots_)
        if (slot.voice == 0) return &slot;
    if (slots_.size() < maxVoices_) {
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() == AL_NO_ERROR) {
            Slot& slot = slots_.emplace_back();
            slot.source = source;
            return &slot;
        }
        // Lowering the limit stops later starts from asking again for a source that was refused.
        maxVoices_ = slots_.size(); // the library has no more to give
        if (slots_.empty()) return nullptr;
    }
    // A voice whose sound has run out before the clock stopped it goes first, unnoticed.
    for (Slot& slot : slots_) {
        ALint state = AL_PLAYING;
        alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            release(slot);
            return &slot;
        }
    }
    Slot* quietest = nullptr;
    float least = 0.0f;
    for (Slot& slot : slots_) {
        const float l = loudness(slot.settings);
        // Between equally quiet voices the one started first goes. Loudness is worked out afresh,
        // so a listener who has moved since the last update counts.
        if (!quietest || l < least || (l == least && slot.order < quietest->order)) {
            quietest = &slot;
            least = l;
        }
    }
    ++cutVoices_;
    // Logged at the first shortage only; the counter goes on rising, also when it is the newcomer
    // that is dropped.
    if (cutVoices_ == 1 && log_)
        log_->write("AUDIO: more than " + std::to_string(maxVoices_) +
                    " sounds at once; the quietest are cut");
    // The newcomer is the newest, so it goes only when it is quieter than all the others.
    if (newLoudness < least) return nullptr;
    release(*quietest);
    return quietest;
}

void OpenAlDevice::apply(Slot& slot, const VoiceSettings& s, bool force) {
    // Settings that have not changed cost no OpenAL calls, so a voice can be updated often.
    if (!force && slot.settings == s) return;
    const ALuint source = slot.source;
    alSourcef(source, AL_GAIN, s.gain);
    alSourcef(source, AL_PITCH, s.pitch);
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    if (s.spatialBlend <= 0.0f) {
        // A flat sound sits on the listener itself with no rolloff, so neither distance nor
        // direction changes it.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    } else {
        const Vec3 p = toAl(s.position);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(source, AL_POSITION, p.x, p.y, p.z);
        // The rolloff scales how fast distance fades the sound, so a blend between 0 and 1 fades
        // it only partly.
        alSourcef(source, AL_ROLLOFF_FACTOR, s.spatialBlend);
    }
    alSourcef(source, AL_REFERENCE_DISTANCE, s.minDistance);
    alSourcef(source, AL_MAX_DISTANCE, s.maxDistance);
    slot.settings = s;
}

// Expects a slot that holds a voice. The buffer is detached first because OpenAL refuses to delete
// one in use. The slot then drops its clip before telling buffers_, so a clip that only this voice
// owned counts as gone and its buffer is freed at once; the raw pointer serves only as a key from
// then on.
void OpenAlDevice::release(Slot& slot) {
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
    voices_.erase(slot.voice);
    const AudioClip* clip = slot.clip.get();
    slot.clip.reset();
    buffers_->release(clip);
    slot.voice = 0;
}

} // namespace hf
