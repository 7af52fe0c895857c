// NavMeshSettings: the walker the scene's navigation mesh is built for, on one object of the scene
// (the first one found counts). A scene with agents and no settings gets the defaults.
//
// agentRadius keeps the mesh that far from walls, agentHeight is the clearance an agent needs,
// agentClimb the highest step it walks up, agentSlope the steepest ground in degrees. cellSize and
// cellHeight are the grid the scene's geometry is sampled on: finer finds narrower gaps but builds
// slower.
#pragma once

#include "platform/core/component.h"

#include <string>
#include <vector>

namespace hf {

class Scene;

struct NavBuildSettings {
    float agentRadius = 0.4f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
};

class NavMeshSettings final : public Component {
public:
    // Past these a creature is no longer something that walks the game's paths, or the sampling
    // grid is too coarse to see a doorway (or so fine that a build takes minutes).
    static constexpr float kMaxAgentSize = 20.0f;
    static constexpr float kMinCell = 0.05f;
    static constexpr float kMaxCell = 2.0f;

    FIELDS((float, agentRadius, NavBuildSettings{}.agentRadius, within(0, kMaxAgentSize)),
           (float, agentHeight, NavBuildSettings{}.agentHeight, above(0, kMaxAgentSize)),
           (float, agentClimb, NavBuildSettings{}.agentClimb, within(0, kMaxAgentSize)),
           (float, agentSlope, NavBuildSettings{}.agentSlope, within(0, 89)), // degrees
           (float, cellSize, NavBuildSettings{}.cellSize, within(kMinCell, kMaxCell)),
           (float, cellHeight, NavBuildSettings{}.cellHeight, within(kMinCell, kMaxCell)))

    // What the navigation mesh is built with.
    NavBuildSettings settings() const {
        return {agentRadius, agentHeight, agentClimb, agentSlope, cellSize, cellHeight};
    }

    void checkInScene(std::vector<FieldProblem>& out) const override;
};

// Refuses, as `field`'s problem, a scene whose agents would need a navigation grid larger than
// one build may hold with these settings.
void checkNavGrid(const Scene& scene,
                  const NavBuildSettings& settings,
                  std::string field,
                  std::vector<FieldProblem>& out);

} // namespace hf
