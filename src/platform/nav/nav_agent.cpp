#include "platform/nav/nav_agent.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_mesh_settings.h"
#include "platform/nav/navigation_system.h"

#include <glm/geometric.hpp>

namespace hf {

void NavAgent::setDestination(Vec3 destination) {
    destination_ = destination;
    if (auto* nav = scene().system<NavigationSystem>()) destination_ = nav->snap(destination);
    hasDestination_ = true;
}

float NavAgent::remainingDistance() const {
    return hasDestination_ ? glm::distance(transform().position(), destination_) : 0.0f;
}

void NavAgent::checkInScene(std::vector<FieldProblem>& out) const {
    // With settings of its own the scene's grid is checked there; else once, at the first agent.
    if (!scene().componentsOf<NavMeshSettings>().empty()) return;
    if (scene().componentsOf<NavAgent>().front() != this) return;
    checkNavGrid(scene(), NavBuildSettings{}, "", out);
}

} // namespace hf
