/*
 * Connects the audio classes to the engine: component registration, one AudioSystem for each scene
 * it is asked for, and the two services.
 */
#include "platform/audio/audio_components.h"

#include "platform/audio/audio_library.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/detail/audio_system.h"
#include "platform/core/class_registry.h"
#include "platform/core/engine.h"

namespace hf {

void registerAudioComponents(ClassRegistry& registry) {
    HF_REGISTER(registry, AudioSource);
    HF_REGISTER(registry, AudioListener);
}

std::unique_ptr<SceneSystem> makeAudioSystem(Scene& scene) {
    return std::make_unique<AudioSystem>(scene);
}

void installAudio(Engine& engine, const std::filesystem::path& soundsFolder) {
    // Each service is checked separately, so one added beforehand is kept while the other is still
    // filled in.
    if (!engine.service<AudioLibrary>())
        engine.addService(std::make_unique<AudioLibrary>(soundsFolder, &engine.log()));
    if (!engine.service<AudioOutput>()) engine.addService(std::make_unique<AudioOutput>());
}

} // namespace hf
