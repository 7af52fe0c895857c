/*
 * Plays generated tones through an OpenAlDevice that mixes into memory and judges the samples by
 * loudness, or, where the question is only which voices hold a source, asks the device itself. A
 * test starts voices, renders some time so that the mix moves on, then measures the next stretch.
 * Tables that need a fresh mix open a new device per row, which replaces the fixture's and ends
 * the voices of the row before.
 */
#include "openal_fixture.h"

#include <functional>

namespace hf::test {
namespace {

using OpenAlDeviceTest = OpenAlFixture;

// Looping is the default so that a voice cannot run out while a test listens; tests about a clip's
// end pass false.
VoiceSettings flat(float gain = 1.0f, bool loop = true) {
    VoiceSettings s;
    s.gain = gain;
    s.loop = loop;
    return s;
}

// The expected gains of the distance test are worked out from the distances 1 and 10 set here, so
// they change together.
VoiceSettings placed(Vec3 position, float blend = 1.0f) {
    VoiceSettings s = flat();
    s.position = position;
    s.spatialBlend = blend;
    s.minDistance = 1.0f;
    s.maxDistance = 10.0f;
    return s;
}

TEST_F(OpenAlDeviceTest, APlayedClipIsHeardUntilItIsStopped) {
    HF_REQUIRE_LOOPBACK();
    // Without 3D placement a sound is centred, wherever it and the listener are.
    device->setListener({{10, 0, 0}, {0, 0, 1}, {0, 1, 0}});
    // The source is 5 units to one side of the listener, so a position that leaked through at
    // blend 0 would make the channels differ.
    const VoiceId voice = device->start(toneClip(1.0), placed({5, 0, 0}, 0), 0.0);
    const std::vector<float> playing = listen(0.1);
    EXPECT_GT(rms(playing), 0.1);
    EXPECT_NEAR(rms(playing, 0), rms(playing, 1), 0.02 * rms(playing));

    device->stop(voice);
    EXPECT_FALSE(device->isLive(voice));
    listen(0.01); // the fade-out that avoids a click
    EXPECT_LT(peak(listen(0.1)), 1e-6f);
}

TEST_F(OpenAlDeviceTest, SilentCases) {
    HF_REQUIRE_LOOPBACK();
    struct Case {
        const char* name;
        std::function<void(OpenAlDevice&)> act;
    };
    const Case cases[] = {
        {"started at gain 0 (muted)", [](OpenAlDevice& d) { d.start(toneClip(1.0), flat(0), 0); }},
        {"turned down to 0 while playing",
         [](OpenAlDevice& d) {
             // The first render gets the voice sounding; the one after the update gives the drop
             // to 0 time to finish before the measurement.
             const VoiceId v = d.start(toneClip(1.0), flat(), 0);
             d.render(framesOf(0.05));
             d.update(v, flat(0));
             d.render(framesOf(0.01));
         }},
        {"started past the end of a clip that does not loop",
         [](OpenAlDevice& d) { d.start(toneClip(0.5), flat(1, false), 0.5); }},
        {"ran to its end", [](OpenAlDevice& d) {
             d.start(toneClip(0.1), flat(1, false), 0);
             d.render(framesOf(0.12));
         }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device = openDevice();
        ASSERT_TRUE(device);
        c.act(*device);
        EXPECT_LT(peak(listen(0.1)), 1e-6f);
    }
}

TEST_F(OpenAlDeviceTest, AStartOffsetSkipsThatFarIntoTheClip) {
    HF_REQUIRE_LOOPBACK();
    // Half a second of silence, then half a second of tone.
    const auto clip = toneClip(1.0, 0.5);
    struct Case {
        double offset;
        bool loop;
        bool heardAtOnce;
    };
    const Case cases[] = {{0.0, false, false},
                          {0.5, false, true},
                          {0.9, false, true},
                          {1.5, true, true},   // the second pass, half way
                          {1.0, true, false}}; // the second pass, from its start
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << (c.loop ? " looping" : ""));
        device = openDevice();
        ASSERT_TRUE(device);
        device->start(clip, flat(1, c.loop), c.offset);
        // 0.08 s fits in the 0.1 s of tone left after offset 0.9 and in the half second of silence
        // after offset 0. Looping offsets wrap at the clip's 1 s: 1.5 lands on 0.5, where the tone
        // begins.
        const double first = rms(listen(0.08));
        if (c.heardAtOnce)
            EXPECT_GT(first, 0.1);
        else
            EXPECT_LT(first, 1e-3);
    }
}

TEST_F(OpenAlDeviceTest, ASoundIsLouderOnTheSideOfTheListenerItIsOn) {
    HF_REQUIRE_LOOPBACK();
    // The values are the channel numbers rms takes, so 1 - louder is the other ear.
    enum Side { kLeft = 0, kRight = 1 };
    struct Case {
        const char* name;
        ListenerPose listener;
        Vec3 source;
        Side louder;
    };
    // These axes are left-handed: right is up x forward, which is +X when facing +Z and -Z when
    // facing +X. OpenAL's own are right-handed, so a lost conversion in the device would swap the
    // sides.
    const Case cases[] = {
        {"facing +Z, source at +X", {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {5, 0, 0}, kRight},
        {"facing +Z, source at -X", {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {-5, 0, 0}, kLeft},
        {"facing -Z, source at +X", {{0, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {5, 0, 0}, kLeft},
        {"facing +X, source at -Z", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 0, -5}, kRight},
        {"standing at +10 X, source at +5 X", {{10, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {5, 0, 0}, kLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device = openDevice();
        ASSERT_TRUE(device);
        device->setListener(c.listener);
        device->start(toneClip(1.0), placed(c.source), 0);
        const std::vector<float> mix = listen(0.1);
        const double near = rms(mix, c.louder), far = rms(mix, 1 - c.louder);
        EXPECT_GT(near, 0.01);
        EXPECT_GT(near, 2 * far) << "near " << near << " far " << far;
    }
}

TEST_F(OpenAlDeviceTest, DistanceFadesBetweenMinAndMaxDistanceAsTheBlendSays) {
    HF_REQUIRE_LOOPBACK();
    // Inverse distance, clamped: gain = min / (min + blend * (clamp(d, min, max) - min)).
    struct Case {
        float blend;
        float distance;
        double gainToOneMetre;
    };
    // With min 1 and max 10: at 4 m, 1 / (1 + 3) = 0.25; at 20 m the distance clamps to 10, giving
    // 0.1; at 3 m with blend 0.5, 1 / (1 + 0.5 * 2) = 0.5.
    const Case cases[] = {{1, 0.5f, 1.0}, {1, 2, 0.5},    {1, 4, 0.25},   {1, 20, 0.1},
                          {1, 40, 0.1},   {0.5f, 3, 0.5}, {0.0f, 40, 1.0}};
    auto loudnessAt = [&](float blend, float distance) {
        device = openDevice();
        device->start(toneClip(1.0), placed({0, 0, distance}, blend), 0);
        return rms(listen(0.1));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "blend " << c.blend << " at " << c.distance << " m");
        // Dividing by the loudness at the minimum distance, with the same blend and direction,
        // cancels the tone's own level and the panning.
        const double reference = loudnessAt(c.blend, 1);
        EXPECT_NEAR(loudnessAt(c.blend, c.distance) / reference, c.gainToOneMetre,
                    0.05 * c.gainToOneMetre);
    }
}

// Needs no loopback, as it never listens: the silent output hands out sources just as well.
TEST_F(OpenAlDeviceTest, WhenSourcesRunOutTheQuietestSoundIsCutWithOneLogLine) {
    device = openDevice(3);
    ASSERT_TRUE(device);
    const auto clip = toneClip(1.0);
    const VoiceId loud = device->start(clip, flat(0.9f), 0);
    const VoiceId older = device->start(clip, flat(0.5f), 0);
    const VoiceId newer = device->start(clip, flat(0.5f), 0);
    EXPECT_TRUE(log.all().empty());

    // The quietest goes, not the oldest; among equally quiet ones, the oldest.
    const VoiceId fourth = device->start(clip, flat(0.8f), 0);
    EXPECT_TRUE(device->isLive(loud));
    EXPECT_FALSE(device->isLive(older));
    EXPECT_TRUE(device->isLive(newer));
    EXPECT_TRUE(device->isLive(fourth));
    // The id is stale by now. Had this stopped a live voice, a source would be free and the
    // whisper below would not be cut.
    device->stop(older); // harmless

    const VoiceId whisper = device->start(clip, flat(0.1f), 0);
    // Even a voice cut at birth gets a nonzero id, so callers cannot tell a cut from the id alone.
    EXPECT_NE(whisper, 0u);
    EXPECT_FALSE(device->isLive(whisper)) << "a newcomer quieter than all is the one cut";
    // A newcomer as quiet as the quietest wins: it is the newest of them.
    const VoiceId twin = device->start(clip, flat(0.5f), 0);
    EXPECT_TRUE(device->isLive(twin));
    EXPECT_FALSE(device->isLive(newer));

    // The cuts were older, whisper and newer, which leaves loud, fourth and twin. Three cuts still
    // make a single log line.
    EXPECT_EQ(device->liveVoiceCount(), 3u);
    EXPECT_EQ(device->cutVoiceCount(), 3u);
    ASSERT_EQ(log.all().size(), 1u);
    EXPECT_EQ(log.all()[0], "AUDIO: more than 3 sounds at once; the quietest are cut");
}

TEST_F(OpenAlDeviceTest, ASoundThatRanOutGivesUpItsSourceWithoutACut) {
    HF_REQUIRE_LOOPBACK();
    device = openDevice(1);
    const VoiceId first = device->start(toneClip(0.05), flat(1, false), 0);
    listen(0.1);
    // Much quieter than the first sound: if the finished voice still counted, this newcomer would
    // be the one cut.
    const VoiceId second = device->start(toneClip(1.0), flat(0.1f), 0);
    EXPECT_FALSE(device->isLive(first));
    EXPECT_TRUE(device->isLive(second));
    EXPECT_EQ(device->cutVoiceCount(), 0u);
    EXPECT_GT(rms(listen(0.05)), 0.01);
}

TEST_F(OpenAlDeviceTest, AClipIsUploadedOnceAndFreedWhenNothingHoldsIt) {
    auto clip = toneClip(0.5);
    const VoiceId a = device->start(clip, flat(), 0);
    const VoiceId b = device->start(clip, flat(), 0.25);
    EXPECT_EQ(device->bufferCount(), 1u);
    device->stop(a);
    device->stop(b);
    EXPECT_EQ(device->bufferCount(), 1u) << "kept while the clip lives, for the next play";
    clip.reset();
    // Another toneClip is another clip object, so this uploads a buffer of its own. The count
    // stays at 1 only because the old clip's buffer goes.
    device->start(toneClip(0.5), flat(), 0); // the next start tidies up
    EXPECT_EQ(device->bufferCount(), 1u);

    // A borrowed clip (no shared owner) is only held while it plays.
    const AudioClip borrowed("knock", 24000, std::vector<float>(2400, 0.25f));
    // Sharing an empty owner gives a pointer that is not null but has a use count of 0, so the
    // device cannot learn from it when the clip dies. Hence its buffer has to go as soon as the
    // voice stops.
    const VoiceId c = device->start(
        std::shared_ptr<const AudioClip>(std::shared_ptr<void>(), &borrowed), flat(), 0);
    EXPECT_EQ(device->bufferCount(), 2u);
    device->stop(c);
    EXPECT_EQ(device->bufferCount(), 1u);
}

} // namespace
} // namespace hf::test
