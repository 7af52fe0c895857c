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
    NavBuildSettings settings;

    void reflectFields(std::vector<FieldInfo>& out) override;
    void checkFields(std::vector<FieldProblem>& out) const override;
    void checkInScene(std::vector<FieldProblem>& out) const override;
};

// Refuses, as `field`'s problem, a scene whose agents would need a navigation grid larger than
// one build may hold with these settings.
void checkNavGrid(const Scene& scene,
                  const NavBuildSettings& settings,
                  std::string field,
                  std::vector<FieldProblem>& out);

} // namespace hf
