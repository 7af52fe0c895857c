// The per-scene navigation service: a mesh over the scene's static ground and walls, built when a
// scene with agents loads, and the crowd that walks the scene's NavAgents over it in the advance
// phase of every frame.
#pragma once

#include "platform/core/math.h"
#include "platform/core/scene_system.h"

namespace hf {

class Scene;

class NavigationSystem final : public SceneSystem {
public:
    explicit NavigationSystem(Scene& scene);
    ~NavigationSystem() override;

    // The nearest point of the mesh to `point`; `point` itself while there is no mesh.
    Vec3 snap(Vec3 point) const;
    void advance() override;

private:
    Scene& scene_;
};

} // namespace hf
