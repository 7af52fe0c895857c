// ScreenOverlay: a material drawn over a whole view, unlit and blended by its alpha (the siren's
// glitch, whose colour alpha a script raises as it nears). It covers the view of the camera on
// its own object or, failing that, on the nearest ancestor; under no camera it covers the whole
// screen after every camera has drawn, before the interface. It draws while enabled on an active
// object and its material's alpha is above 0; its texture, if any, is stretched over the view
// (texture offset and scale apply).
//
//   {"type": "ScreenOverlay", "material": "glitch"}
#pragma once

#include "platform/core/component.h"
#include "platform/graphics/material_ref.h"

namespace hf {

class Camera;

class ScreenOverlay final : public Component {
public:
    FIELDS((MaterialRef, material))

    // The camera whose view this overlay covers, or null for the whole screen.
    Camera* camera() const;
};

} // namespace hf
