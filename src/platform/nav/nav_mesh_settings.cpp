#include "platform/nav/nav_mesh_settings.h"

#include "platform/core/scene.h"
#include "platform/nav/detail/nav_geometry.h"
#include "platform/nav/detail/nav_mesh_builder.h"
#include "platform/nav/nav_agent.h"

namespace hf {

void NavMeshSettings::checkInScene(std::vector<FieldProblem>& out) const {
    // The first settings of a scene are the ones its mesh is built with.
    const auto& all = scene().componentsOf<NavMeshSettings>();
    if (all.empty() || all.front() != this) return;
    checkNavGrid(scene(), settings(), "cellSize", out);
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
