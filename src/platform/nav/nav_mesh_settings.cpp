#include "platform/nav/nav_mesh_settings.h"

#include "platform/core/field_checks.h"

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

} // namespace hf
