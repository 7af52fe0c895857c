#include "platform/nav/navigation_system.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_agent.h"

#include <glm/geometric.hpp>

namespace hf {

NavigationSystem::NavigationSystem(Scene& scene) : scene_(scene) {}

NavigationSystem::~NavigationSystem() = default;

Vec3 NavigationSystem::snap(Vec3 point) const { return point; }

void NavigationSystem::advance() {
    const float dt = scene_.engine().time().deltaTime;
    if (dt <= 0.0f) return;
    for (NavAgent* agent : scene_.findAll<NavAgent>()) {
        agent->velocity_ = Vec3(0.0f);
        if (!agent->isActiveAndEnabled() || !agent->hasDestination_) continue;
        Vec3 position = agent->transform().position();
        Vec3 toGoal = agent->destination_ - position;
        toGoal.y = 0.0f;
        const float distance = glm::length(toGoal);
        if (distance <= agent->stoppingDistance || distance < 1e-4f) continue;
        const float step = std::min(distance, agent->speed * dt);
        agent->velocity_ = toGoal / distance * (step / dt);
        agent->transform().setPosition(position + toGoal / distance * step);
    }
}

} // namespace hf
