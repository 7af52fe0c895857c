// What the animation folder adds to an engine: the Animator class for scene files and the
// system that advances animators.
#pragma once

#include <memory>

namespace hf {

class ClassRegistry;
class Scene;
class SceneSystem;

void registerAnimComponents(ClassRegistry& registry);
std::unique_ptr<SceneSystem> makeAnimatorSystem(Scene& scene);

} // namespace hf
