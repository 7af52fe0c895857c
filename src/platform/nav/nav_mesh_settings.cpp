#include "platform/nav/nav_mesh_settings.h"

#include "platform/core/field_checks.h"
#include "platform/core/scene.h"
#include "platform/nav/detail/nav_geometry.h"
#include "platform/nav/detail/nav_mesh_builder.h"
#include "platform/nav/nav_agent.h"

namespace hf {

namespace {
// Past these a creature is no longer something that walks the game's paths, or the sampling grid
// is too coarse to see a doorway (or so fine that a build takes minutes).
constexpr float kMaxAgentSize = 20.0f;
constexpr float kMinCell = 0.05f;
constexpr float kMaxCell = 2.0f;
} // namespace

void NavMeshSettings::reflectFields(std::vector<FieldInfo>& out) {
    detail::addField(out, "agentRadius", settings.agentRadius);
    detail::addField(out, "agentHeight", settings.agentHeight);
    detail::addField(out, "agentClimb", settings.agentClimb);
    detail::addField(out, "agentSlope", settings.agentSlope);
    detail::addField(out, "cellSize", settings.cellSize);
    detail::addField(out, "cellHeight", settings.cellHeight);
}

void NavMeshSettings::checkFields(std::vector<FieldProblem>& out) const {
    checkRange(out, "agentRadius", settings.agentRadius, 0.0f, kMaxAgentSize);
    checkPositive(out, "agentHeight", settings.agentHeight, kMaxAgentSize);
    checkRange(out, "agentClimb", settings.agentClimb, 0.0f, kMaxAgentSize);
    checkRange(out, "agentSlope", settings.agentSlope, 0.0f, 89.0f);
    checkRange(out, "cellSize", settings.cellSize, kMinCell, kMaxCell);
    checkRange(out, "cellHeight", settings.cellHeight, kMinCell, kMaxCell);
}

void NavMeshSettings::checkInScene(std::vector<FieldProblem>& out) const {
    // The first settings of a scene are the ones its mesh is built with.
    const auto& all = scene().componentsOf<NavMeshSettings>();
    if (all.empty() || all.front() != this) return;
    checkNavGrid(scene(), settings, "cellSize", out);
}

void checkNavGrid(const Scene& scene,
                  const NavBuildSettings& settings,
                  std::string field,
                  std::vector<FieldProblem>& out) {
    // A scene without agents builds no mesh, whatever its size.
    if (scene.componentsOf<NavAgent>().empty()) return;
    if (std::string problem = navGridProblem(collectNavGeometry(scene), settings); !problem.empty())
        out.push_back({std::move(field), "no navigation mesh can be built: " + problem});
}

} // namespace hf
