// What the navigation folder adds to an engine: the agent class scene files can name, and the
// per-scene navigation system (installed with Engine::addSystemFactory).
#pragma once

#include <memory>

namespace hf {

class ClassRegistry;
class Scene;
class SceneSystem;

// "NavAgent", "NavMeshSettings", "NavDoor".
void registerNavComponents(ClassRegistry& registry);
std::unique_ptr<SceneSystem> makeNavigationSystem(Scene& scene);

} // namespace hf
