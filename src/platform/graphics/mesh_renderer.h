// MeshRenderer: draws its object's mesh with a material of the scene, lit by the scene's lights
// and fogged by its RenderSettings, while it is enabled on an active object. With no material it
// draws plain white and lit. The renderer reads the material every frame, so a script that
// changes the material's colour or texture offset changes every renderer that uses it.
//
//   {"type": "MeshRenderer", "mesh": {"box": [1, 2, 1]}, "material": "bark"}
#pragma once

#include "platform/core/component.h"
#include "platform/graphics/detail/mesh_field.h"
#include "platform/graphics/material_ref.h"

namespace hf {

class MeshRenderer final : public Component {
public:
    FIELDS((MeshField, mesh), (MaterialRef, material))

    Material* sharedMaterial() const { return material.get(); }
    void setSharedMaterial(Material* m) { material.reset(m); }
};

} // namespace hf
