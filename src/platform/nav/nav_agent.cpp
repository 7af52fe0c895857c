#include "platform/nav/nav_agent.h"

#include "platform/core/field_checks.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_mesh_settings.h"
#include "platform/nav/navigation_system.h"

#include <glm/geometric.hpp>

namespace hf {

namespace {
// Past these an agent tunnels through walls between frames or spins in place; no creature of the
// game comes near them.
constexpr float kMaxSpeed = 100.0f;
constexpr float kMaxAcceleration = 1000.0f;
constexpr float kMaxAngularSpeed = 3600.0f;
} // namespace

void NavAgent::setDestination(Vec3 destination) {
    destination_ = destination;
    if (auto* nav = scene().system<NavigationSystem>()) destination_ = nav->snap(destination);
    hasDestination_ = true;
}

float NavAgent::remainingDistance() const {
    return hasDestination_ ? glm::distance(transform().position(), destination_) : 0.0f;
}

void NavAgent::reflectFields(std::vector<FieldInfo>& out) {
    detail::addField(out, "speed", speed);
    detail::addField(out, "acceleration", acceleration);
    detail::addField(out, "angularSpeed", angularSpeed);
    detail::addField(out, "stoppingDistance", stoppingDistance);
    legacy::addField(out, "destination", legacy::readonly(destination_));
    legacy::addField(out, "velocity", legacy::readonly(velocity_));
    legacy::addField(out, "hasDestination", legacy::readonly(hasDestination_));
}

void NavAgent::checkFields(std::vector<FieldProblem>& out) const {
    // At 0 either one, the agent never leaves the spot however far its destination.
    checkPositive(out, "speed", speed, kMaxSpeed);
    checkPositive(out, "acceleration", acceleration, kMaxAcceleration);
    checkRange(out, "angularSpeed", angularSpeed, 0.0f, kMaxAngularSpeed);
    checkRange(out, "stoppingDistance", stoppingDistance, 0.0f, kMaxWorldExtent);
}

void NavAgent::checkInScene(std::vector<FieldProblem>& out) const {
    // With settings of its own the scene's grid is checked there; else once, at the first agent.
    if (!scene().componentsOf<NavMeshSettings>().empty()) return;
    if (scene().componentsOf<NavAgent>().front() != this) return;
    checkNavGrid(scene(), NavBuildSettings{}, "", out);
}

} // namespace hf
