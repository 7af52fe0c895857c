// Advances the scene's animators in the advance phase of every frame, after the routines.
#pragma once

#include "platform/core/scene_system.h"

namespace hf {

class Scene;

class AnimatorSystem final : public SceneSystem {
public:
    explicit AnimatorSystem(Scene& scene) : scene_(scene) {}
    // Every enabled animator on an object active in the hierarchy steps by the scaled frame time.
    void advance() override;

private:
    Scene& scene_;
};

} // namespace hf
