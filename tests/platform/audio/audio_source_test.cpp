/*
 * Plays clips through one source and checks when it counts as playing and what the null device is
 * told, read from the device's list of voices. Running frames moves the clock, and frameDoing
 * makes a call inside a frame's update, so clock() read afterwards is the time that call counts
 * from. With frames of 0.125 s, the 0.25 s "step" clip ends exactly two frames after the one that
 * started it. isPlaying speaks for the source's own clip alone; clips played once show in
 * oneShotCount and in the voices.
 */
#include "audio_fixture.h"

namespace hf::test {
namespace {

using AudioSourceTest = AudioFixture;

TEST_F(AudioSourceTest, PlayCountsFromTheCallUntilTheClipEnds) {
    frames(1);
    frameDoing([&] {
        EXPECT_FALSE(source->isPlaying());
        source->play();
        EXPECT_TRUE(source->isPlaying()); // at once, within the frame that plays it
    });
    const double start = clock();
    frames(1);
    EXPECT_TRUE(source->isPlaying());
    frames(1); // the clock reaches start + 0.25 exactly: the clip is over
    EXPECT_EQ(clock(), start + 0.25);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DelayedPlayCountsDuringTheDelayAt60FramesPerSecond) {
    const double dt = 1.0 / 60.0;
    for (int i = 0; i < 7; ++i) engine.frame(dt);
    frameDoing([&] { source->playDelayed(0.3f); }, dt);
    const double scheduled = clock();
    int playing = 0, silent = 0;
    for (int i = 0; i < 60; ++i) {
        engine.frame(dt);
        // Steps of 1/60 s are not exact in binary, so the expected state comes from the clock
        // itself. The end is exclusive: 33/60 = 0.55, so the 33rd frame reaches it and 32 frames
        // count as playing.
        const bool expected = clock() < scheduled + 0.3 + 0.25;
        EXPECT_EQ(source->isPlaying(), expected) << "frame " << i << " clock " << clock();
        (expected ? playing : silent)++;
    }
    EXPECT_EQ(playing, 32); // 0.55 s at 60 frames per second, the scheduling frame aside
    EXPECT_GT(silent, 0);
}

TEST_F(AudioSourceTest, AClipPlayedOnceSoundsOverTheSourceButNeverCounts) {
    const auto knock = library->findShared("knock");
    frameDoing([&] { source->playOneShot(knock); });
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(device->voices().size(), 1u);
    EXPECT_EQ(device->voices().begin()->second.clip, knock);

    frameDoing([&] { source->play(); });
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(device->voices().size(), 2u);
    // If the knock began at t, the own clip began at t + 0.125 and ends at t + 0.375, where these
    // two frames stop. The knock lasts until t + 0.5, one frame more.
    frames(2); // the own clip (0.25 s) ends; the knock (0.5 s) still sounds
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 1u);
    EXPECT_EQ(device->voices().size(), 1u);
    frames(1);
    EXPECT_EQ(source->oneShotCount(), 0u);
    EXPECT_TRUE(device->voices().empty());
}

TEST_F(AudioSourceTest, StopEndsTheClipAndTheClipsPlayedOnce) {
    frameDoing([&] {
        source->play();
        source->playOneShot(source->clip);
    });
    EXPECT_EQ(device->voices().size(), 2u);
    // Called between frames, so the checks below also show that stop clears the voices at once,
    // without waiting for an update.
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0u);
    EXPECT_TRUE(device->voices().empty());
    frameDoing([&] { source->play(); });
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PausedGameTimeDoesNotStopTheAudioClock) {
    // Scaled time stands still at 0 while unscaledTime runs on, so the clip still ends after its
    // usual two frames.
    engine.time().timeScale = 0;
    frameDoing([&] { source->play(); });
    frames(1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(engine.time().time, 0.0);
    frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsTheClip) {
    frameDoing([&] { source->play(); });
    frameDoing([&] { source->play(); });
    const double restart = clock();
    // The restart replaces the source's voice; a second one would mean both plays sound together.
    EXPECT_EQ(device->voices().size(), 1u);
    frames(1);
    EXPECT_TRUE(source->isPlaying()); // the first play would have ended here
    frames(1);
    EXPECT_EQ(clock(), restart + 0.25);
    EXPECT_FALSE(source->isPlaying());

    // A delayed play restarts too, and the delay counts again.
    frameDoing([&] { source->play(); });
    // The sounding voice goes at once, though the new one has yet to start. Delay and clip make
    // 0.5 + 0.25 = 0.75 s, or six frames, so the source still counts after five and no longer
    // after the sixth.
    frameDoing([&] { source->playDelayed(0.5f); });
    EXPECT_TRUE(device->voices().empty());
    frames(5);
    EXPECT_TRUE(source->isPlaying());
    frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, WithoutItsClipASourceIsNeverPlaying) {
    frameDoing([&] { source->play(); });
    // isPlaying changes as soon as the clip is swapped, but the old voice is only expected to be
    // gone after the next frame.
    source->clip.reset(library->findShared("knock"));
    EXPECT_FALSE(source->isPlaying()); // another clip: the old one no longer counts
    frames(1);
    EXPECT_TRUE(device->voices().empty());

    source->clip.reset();
    frameDoing([&] {
        source->play();
        EXPECT_FALSE(source->isPlaying());
        source->playDelayed(1.0f);
        EXPECT_FALSE(source->isPlaying());
        source->playOneShot(library->findShared("knock"));
    });
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device->voices().size(), 1u); // clips played once need no own clip
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndEndsItsPassWhenLoopingIsSwitchedOff) {
    source->loop = true;
    frameDoing([&] { source->play(); });
    const double start = clock();
    // 20 frames make 2.5 s, ten whole passes of 0.25 s, so the position checked below is 0, the
    // start of the eleventh pass.
    frames(20);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), std::fmod(clock() - start, 0.25));
    frameDoing([&] { source->loop = false; }); // 2.625 s in: the pass ends at 2.75 s
    EXPECT_TRUE(source->isPlaying());
    frames(1);
    EXPECT_EQ(clock(), start + 2.75);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(device->voices().empty());
}

TEST_F(AudioSourceTest, AnInactiveSourceIsSilentAndPlayOnAwakeStartsItWhenItComesBack) {
    GameObject& radio = scene->createObject("radio");
    auto& hum = radio.add<AudioSource>();
    hum.clip.reset(library->findShared("hum"));
    hum.playOnAwake = true;
    hum.loop = true;
    frames(1);
    EXPECT_TRUE(hum.isPlaying());
    EXPECT_FALSE(source->isPlaying()); // no playOnAwake on the other source

    radio.setActive(false);
    EXPECT_FALSE(hum.isPlaying());
    hum.play(); // ignored while inactive
    frames(1);
    EXPECT_FALSE(hum.isPlaying());
    EXPECT_TRUE(device->voices().empty());

    radio.setActive(true);
    frames(1);
    EXPECT_TRUE(hum.isPlaying());
    // Two frames, 0.25 s, have run since the first start, so 0.0 shows that the count began anew
    // in the latest one.
    EXPECT_EQ(hum.time(), 0.0); // from the start again

    // Without playOnAwake nothing resumes: a source switched off mid-clip stays stopped.
    frameDoing([&] { source->play(); });
    source->setEnabled(false);
    frames(1);
    source->setEnabled(true);
    frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TheDeviceHearsVolumeMutePositionDelayAndTheListener) {
    listenerObject->transform().setLocalPosition({0, 1.5f, 0});
    source->volume = 0.5f;
    frameDoing([&] {
        source->play();
        source->playOneShot(library->findShared("hum"), 0.5f);
    });
    ASSERT_EQ(device->voices().size(), 2u);
    // The own clip was started first and is expected first in the list. Both references are read
    // again after later frames, so the device must keep an entry in place while its voice sounds.
    const auto& own = device->voices().begin()->second;
    const auto& once = std::next(device->voices().begin())->second;
    EXPECT_EQ(own.settings.gain, 0.5f);
    // The source's volume times the clip's own scale: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(once.settings.gain, 0.25f);
    EXPECT_EQ(own.settings.position, Vec3(3, 0, 4));
    EXPECT_EQ(own.offset, 0.0);
    EXPECT_EQ(device->listener().position, Vec3(0, 1.5f, 0));

    source->mute = true;
    emitter->transform().setLocalPosition({1, 2, 3});
    frames(1);
    EXPECT_EQ(own.settings.gain, 0.0f);
    EXPECT_EQ(once.settings.gain, 0.0f);
    EXPECT_EQ(own.settings.position, Vec3(1, 2, 3));

    source->mute = false;
    // The frame cuts the volume to 1 and writes it back to the field, which makes the hum's gain 1
    // * 0.5 = 0.5. The step is 0.25 s old by then and over, so its entry is not read again.
    source->volume = 3.0f;
    frames(1);
    EXPECT_EQ(source->volume, 1.0f);
    EXPECT_EQ(once.settings.gain, 0.5f);

    // A start that falls between two frames begins that far into the clip.
    frameDoing([&] { source->playDelayed(0.0625f); });
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(device->voices().size(), 1u); // only the hum: the step waits for its delay
    frames(1);
    ASSERT_EQ(device->voices().size(), 2u);
    // The start was due 0.0625 s after the call, but the next frame comes at 0.125 s, so the clip
    // begins 0.125 - 0.0625 = 0.0625 s in.
    EXPECT_EQ(std::prev(device->voices().end())->second.offset, 0.0625);
}

TEST_F(AudioSourceTest, TheDumpShowsWhetherAndHowFarItPlays) {
    auto field = [&](std::string_view name) {
        for (const FieldInfo& f : source->fields())
            if (f.name == name) return f;
        // Not a fatal assertion: those return without a value, which a lambda returning a
        // FieldInfo cannot do.
        ADD_FAILURE() << "no field " << name;
        return FieldInfo{};
    };
    ASSERT_TRUE(field("playing").readOnly);
    frameDoing([&] { source->play(); });
    frames(1);
    EXPECT_TRUE(*std::get<bool*>(field("playing").ptr));
    EXPECT_EQ(*std::get<float*>(field("playbackTime").ptr), 0.125f);
    frames(1);
    EXPECT_FALSE(*std::get<bool*>(field("playing").ptr));
    // Once the clip is over the position falls back to 0 instead of staying at 0.25.
    EXPECT_EQ(*std::get<float*>(field("playbackTime").ptr), 0.0f);
}

TEST_F(AudioSourceTest, VoicesEndWithTheirSourceAndTheirScene) {
    frameDoing([&] {
        source->play();
        source->playOneShot(source->clip);
    });
    EXPECT_EQ(device->voices().size(), 2u);
    // The fixture's source, emitter, hook and scene pointers belong to the scene replaced here, so
    // only the device, held by the engine's audio output, is read afterwards.
    engine.setScene(std::make_unique<Scene>(engine, "next"));
    EXPECT_TRUE(device->voices().empty());
}

// A clip played once is held by the sound, never borrowed from the caller.
template <class Clip>
concept PlayableOnce = requires(AudioSource& s, const Clip& c) {
    s.playOneShot(c);
};
// Checked at compile time, since a call that must not compile cannot stand in a test body. A bare
// AudioClip carries no shared ownership that could keep it alive until the sound ends.
static_assert(!PlayableOnce<AudioClip>);
static_assert(PlayableOnce<std::shared_ptr<const AudioClip>> && PlayableOnce<AudioClipRef>);

TEST_F(AudioSourceTest, AClipPlayedOnceLivesWhileItSoundsAndNoLonger) {
    auto once = flatClip("creak", 0.25); // owned by this test alone, not by the library
    const std::weak_ptr<const AudioClip> watch = once;
    // std::exchange hands over the test's only reference and leaves once null, so from here the
    // clip lives only if the playing sound holds it.
    frameDoing([&] { source->playOneShot(std::exchange(once, nullptr)); });
    EXPECT_FALSE(watch.expired());
    ASSERT_EQ(device->voices().size(), 1u);
    EXPECT_EQ(device->voices().begin()->second.clip.get(), watch.lock().get());
    frames(2); // 0.25 s: the sound has ended
    EXPECT_EQ(source->oneShotCount(), 0u);
    // The weak pointer expires only when each holder has let go, the device's voice included.
    EXPECT_TRUE(watch.expired());
}

} // namespace
} // namespace hf::test
