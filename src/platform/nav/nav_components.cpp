#include "platform/nav/nav_components.h"

#include "platform/core/class_registry.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_mesh_settings.h"
#include "platform/nav/navigation_system.h"

namespace hf {

void registerNavComponents(ClassRegistry& registry) {
    registry.add<NavAgent>("NavAgent");
    registry.add<NavMeshSettings>("NavMeshSettings");
}

std::unique_ptr<SceneSystem> makeNavigationSystem(Scene& scene) {
    return std::make_unique<NavigationSystem>(scene);
}

} // namespace hf
