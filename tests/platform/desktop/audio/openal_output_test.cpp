/*
 * Checks how an engine comes by its sound output: installOpenAlOutput adds one if a device opens
 * and none is there yet, and installAudio, called after it, keeps that output or fills the gap
 * with a silent device. The last test builds the chain by hand around a loopback device, so that a
 * scene's sound can be followed from AudioSource::play to the mixed samples.
 */
#include "openal_fixture.h"

#include "platform/audio/audio_components.h"
#include "platform/audio/audio_library.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/engine.h"
#include "platform/desktop/audio/openal_output.h"

namespace hf::test {
namespace {

const std::filesystem::path kSounds = std::filesystem::path(HF_ASSETS_DIR) / "sounds";

TEST(OpenAlOutputTest, WithoutADeviceTheGameFallsBackToSilenceWithOneLogLine) {
    Engine engine;
    // OpenAL Soft can write to stderr by itself, past the engine's log, so the test catches that
    // stream around the failed opening.
    testing::internal::CaptureStderr();
    const bool installed = installOpenAlOutput(engine, {"hollowfield: no such device", 64});
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(installed);
    // The service slot must stay empty after a failure, or installAudio below would not put the
    // silent device there.
    EXPECT_EQ(engine.service<AudioOutput>(), nullptr);
    EXPECT_EQ(engine.log().all(),
              std::vector<std::string>{"AUDIO: no sound device (cannot open device \"hollowfield: "
                                       "no such device\"); sound is off"});
    // A raised ALSOFT_LOGLEVEL makes the library print on purpose, so silence is demanded only
    // when it is unset or 0.
    const char* level = std::getenv("ALSOFT_LOGLEVEL");
    if (!level || std::string_view(level) == "0") {
        EXPECT_EQ(stderrText, "");
    }

    installAudio(engine, kSounds);
    AudioOutput* output = engine.service<AudioOutput>();
    ASSERT_NE(output, nullptr);
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(&output->device()), nullptr);
}

TEST(OpenAlOutputTest, AnEngineKeepsTheOutputItHasAlready) {
    Engine engine;
    AudioOutput& own = engine.addService(std::make_unique<AudioOutput>());
    EXPECT_FALSE(installOpenAlOutput(engine));
    EXPECT_EQ(engine.service<AudioOutput>(), &own);
    EXPECT_TRUE(engine.log().all().empty());
}

TEST(OpenAlOutputTest, AnOpenedDeviceBecomesTheOutputThatInstallAudioKeeps) {
    // OpenAL Soft's silent output stands in for a sound card (read at the library's first use).
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    Engine engine;
    if (!installOpenAlOutput(engine)) HF_DEVICE_MISSING(engine.log().all().back());
    EXPECT_TRUE(engine.log().all().empty());
    installAudio(engine, kSounds);
    AudioOutput* output = engine.service<AudioOutput>();
    ASSERT_NE(output, nullptr);
    EXPECT_NE(dynamic_cast<OpenAlDevice*>(&output->device()), nullptr);
}

// The whole path: a scene's source and listener, the audio system, the device, the samples.
TEST(OpenAlOutputTest, ASceneSoundComesOutOnTheListenersSide) {
    Engine engine;
    std::string error;
    auto loopback = OpenAlDevice::openLoopback({kMixRate, 2, 64}, &engine.log(), error);
    if (!loopback) HF_DEVICE_MISSING(error);
    // Taken before the unique_ptr is moved away. The device keeps its address and lives as long as
    // the output that the engine owns.
    OpenAlDevice& device = *loopback;
    engine.addService(std::make_unique<AudioOutput>(std::move(loopback)));
    registerAudioComponents(engine.registry());
    auto sounds = std::make_unique<AudioLibrary>();
    // toneClip names its clip "tone", the name looked up below.
    sounds->add(toneClip(2.0));
    AudioLibrary& library = engine.addService(std::move(sounds));

    auto scene = std::make_unique<Scene>(engine, "t");
    GameObject& ears = scene->createObject("ears");
    ears.add<AudioListener>();
    ears.transform().setEulerAngles({0, 180, 0}); // facing -Z: +X is on the left
    GameObject& emitter = scene->createObject("emitter");
    emitter.transform().setLocalPosition({4, 0, 0});
    AudioSource& source = emitter.add<AudioSource>();
    source.clip.reset(library.findShared("tone"));
    source.spatialBlend = 1;
    scene->addSystem(makeAudioSystem(*scene));
    engine.setScene(std::move(scene));

    // The frame after play() lets the audio system start the voice on the device; rendering mixes
    // only what the device has been given.
    source.play();
    engine.frame(0.02);
    const std::vector<float> mix = device.render(framesOf(0.1));
    EXPECT_GT(rms(mix, 0), 0.01);
    EXPECT_GT(rms(mix, 0), 2 * rms(mix, 1));

    source.stop();
    // No engine frame runs in between, so stop() has to reach the device directly. The 0.01 s
    // covers the fade-out.
    device.render(framesOf(0.01));
    EXPECT_LT(peak(device.render(framesOf(0.1))), 1e-6f);
}

} // namespace
} // namespace hf::test
