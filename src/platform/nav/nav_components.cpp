/*
 * Enters the navigation components in the class registry under their class names, and makes the
 * navigation system for one scene, which the caller then owns.
 */
#include "platform/nav/nav_components.h"

#include "platform/core/class_registry.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_door.h"
#include "platform/nav/nav_mesh_settings.h"
#include "platform/nav/navigation_system.h"

namespace hf {

void registerNavComponents(ClassRegistry& registry) {
    HF_REGISTER(registry, NavAgent);
    HF_REGISTER(registry, NavMeshSettings);
    HF_REGISTER(registry, NavDoor);
}

std::unique_ptr<SceneSystem> makeNavigationSystem(Scene& scene) {
    return std::make_unique<NavigationSystem>(scene);
}

} // namespace hf
