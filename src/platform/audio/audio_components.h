// What the audio folder adds to an engine: the AudioSource and AudioListener classes for scene
// files, the per-scene audio system, and the engine services (the sound library and the output
// device) that clip fields and sources need.
#pragma once

#include <filesystem>
#include <memory>

namespace hf {

class ClassRegistry;
class Engine;
class Scene;
class SceneSystem;

void registerAudioComponents(ClassRegistry& registry);
std::unique_ptr<SceneSystem> makeAudioSystem(Scene& scene);
// Adds an AudioLibrary of `soundsFolder` and a null-device AudioOutput unless the engine has them
// already (a desktop build adds its own output first). Problems go to the engine's log.
void installAudio(Engine& engine, const std::filesystem::path& soundsFolder);

} // namespace hf
