// A scene built in code for the audio tests: an engine with a small sound library of flat clips
// of exact lengths, the null device, one source on its own object and a listener. Frames of
// 0.125 s keep every clock value exact in binary, so the tests can hit the end of a clip exactly.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_components.h"
#include "platform/audio/audio_library.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hf::test {

// Runs `onUpdate` in its update, so a test can act in the middle of a frame as scripts do.
class Hook final : public Behaviour {
public:
    std::function<void()> onUpdate;

protected:
    void update() override {
        if (onUpdate) onUpdate();
    }
};

class SceneRefs final : public RefResolver {
public:
    SceneRefs(const Scene& scene, Engine* engine) : scene_(scene), engine_(engine) {}
    GameObject* findObject(std::string_view id) const override { return scene_.find(id); }
    Engine* engine() const override { return engine_; }

private:
    const Scene& scene_;
    Engine* engine_;
};

inline std::shared_ptr<const AudioClip> flatClip(std::string name, double seconds) {
    constexpr int kRate = 1000;
    auto count = static_cast<std::size_t>(std::lround(seconds * kRate));
    return std::make_shared<const AudioClip>(std::move(name), kRate,
                                             std::vector<float>(count, 0.5f));
}

class AudioFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.125;

    AudioFixture() {
        registerAudioComponents(engine.registry());
        engine.registry().add<Hook>("Hook");
        auto sounds = std::make_unique<AudioLibrary>();
        sounds->add(flatClip("step", 0.25));
        sounds->add(flatClip("knock", 0.5));
        sounds->add(flatClip("hum", 1.0));
        library = &engine.addService(std::move(sounds));
        auto null = std::make_unique<NullAudioDevice>();
        device = null.get();
        engine.addService(std::make_unique<AudioOutput>(std::move(null)));

        auto built = std::make_unique<Scene>(engine, "t");
        scene = built.get();
        emitter = &scene->createObject("emitter");
        emitter->transform().setLocalPosition({3, 0, 4});
        source = &emitter->add<AudioSource>();
        source->clip.reset(library->findShared("step"));
        listenerObject = &scene->createObject("ears");
        listenerObject->add<AudioListener>();
        hook = &scene->createObject("script").add<Hook>();
        scene->addSystem(makeAudioSystem(*scene));
        engine.setScene(std::move(built));
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    // One frame in whose update `action` runs.
    void frameDoing(std::function<void()> action, double dt = kFrame) {
        hook->onUpdate = std::move(action);
        engine.frame(dt);
        hook->onUpdate = nullptr;
    }
    double clock() { return engine.time().unscaledTime; }

    Engine engine;
    AudioLibrary* library = nullptr;
    NullAudioDevice* device = nullptr;
    Scene* scene = nullptr;
    GameObject* emitter = nullptr;
    AudioSource* source = nullptr;
    GameObject* listenerObject = nullptr;
    Hook* hook = nullptr;
};

} // namespace hf::test
