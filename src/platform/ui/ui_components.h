// The interface library's entry points for the app: the widget classes scene files can name, and
// the per-scene system that dispatches pointers to them (installed with Engine::addSystemFactory).
#pragma once

#include <memory>

namespace hf {

class ClassRegistry;
class Scene;
class SceneSystem;

void registerUiComponents(ClassRegistry& registry);
std::unique_ptr<SceneSystem> makeUiSystem(Scene& scene);

} // namespace hf
