// AudioSource: a sound emitter on a scene object. It plays its own clip (play, play after a
// delay, stop, loop) and any number of clips once over it (playOneShot), at its object's place.
//
// The audio clock is the engine's real time, `engine.time().unscaledTime`, which the engine
// advances at the start of every frame; a time scale of 0 (pause) does not stop sounds. A clip
// of length L played at pitch p lasts L / p seconds of that clock. When the own clip is played
// or scheduled at clock T with delay d (play() is a delay of 0), the source is playing while
//
//     T <= clock < T + d + L / p          (always, once scheduled, when `loop` is on)
//
// evaluated on the clock of the current frame (the clock stands still within a frame; a call
// between frames uses the last frame's clock). So at 60 frames per second a 0.25 s clip scheduled
// with playDelayed(0.3) in a frame whose clock is T is playing in that frame and in every later
// frame whose clock is below T + 0.55, and in none after. The device is told to start the sound
// at the first audio step (after input, and after the routines) whose clock has reached T + d,
// that far into the clip, and to stop it at the first step that has reached its end.
//
// isPlaying() is about the own clip only: it is true from play/playDelayed (the delay counts)
// until that clip ends or stop(); a clip played once sounds over it and never counts. Playing
// again restarts. A source without a clip is never playing. A source that is disabled, or whose
// object is inactive, is silent and not playing: it stops everything when that happens, ignores
// play requests meanwhile, and with playOnAwake plays its clip again when it comes back. Changing
// `clip` stops the clip that was playing. `pitch` is read when a clip starts; volume, mute and
// the 3D settings act at once (and on the clips played once too); stop() ends those as well.
#pragma once

#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_device.h"
#include "platform/core/component.h"

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace hf {

class AudioSource final : public Component {
public:
    // The pitches a voice plays at; a script's pitch outside them is brought back when used.
    static constexpr float kMinPitch = 0.1f;
    static constexpr float kMaxPitch = 3.0f;

    FIELDS((AudioClipRef, clip),
           (float, volume, 1.0f, within(0, 1)), // kept in 0..1 (brought back at every advance)
           (bool, mute, false),
           (bool, loop, false),
           (bool, playOnAwake, false),
           (float, pitch, 1.0f, within(kMinPitch, kMaxPitch)),
           (float, spatialBlend, 0.0f, within(0, 1)),
           (float, minDistance, 1.0f, atLeast(0)),
           (float, maxDistance, 500.0f, atLeast(0)))

    AudioSource() = default;
    ~AudioSource() override;

    // Plays the own clip from its start now (restarting it if it was playing).
    void play();
    // Schedules the own clip `seconds` of audio clock from now; it counts as playing already.
    void playDelayed(float seconds);
    // Plays `clip` once over whatever the source plays, at volume × `volumeScale`. The sound
    // shares the clip until it ends, so the caller may let go of it at once.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    void playOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
    // Ends the own clip and every clip played once.
    void stop();

    bool isPlaying() const;
    // Seconds into the own clip (within the pass, when looping); 0 when not playing or during
    // the delay.
    double time() const;
    // The loudness the device is given: volume in 0..1, 0 when muted.
    float effectiveVolume() const;
    // Clips played once that are still sounding.
    std::size_t oneShotCount() const { return oneShots_.size(); }

    // Called by the audio system once a frame on the current clock: starts voices that are due,
    // ends finished ones, and passes volume and position to `device` (null: no device).
    void advance(double clock, AudioDevice* device);

    void onLoaded() override;

private:
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double startAt = 0; // audio clock when the sound begins
        double endAt = 0;   // audio clock when it ends; kForever while looping
        float pitch = 1;
        float volumeScale = 1;
        bool loop = false;
        VoiceId id = 0; // 0 until the device has been told
    };

    double clock() const;
    bool live() const;
    void schedule(double delay);
    void release(Voice& voice);
    void releaseAll();
    VoiceSettings settingsFor(const Voice& voice) const;
    void refreshDump();

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    AudioDevice* device_ = nullptr; // the device the started voices live on
    bool wasLive_ = false;

    // Shown in the state dump.
    STATE((bool, playing, false), (float, playbackTime, 0.0f))
};

} // namespace hf
