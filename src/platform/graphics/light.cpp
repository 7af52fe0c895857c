/*
 * Combines a light's colour, intensity and optional tint into one RGB value, leaving out alpha,
 * range and cone.
 */
#include "platform/graphics/light.h"

#include "platform/core/material.h"

namespace hf {

Vec3 Light::shine() const {
    Vec3 out = Vec3(color.r, color.g, color.b) * intensity;
    // The tint's colour is read on each call, so a script's change to the material shows in the
    // next result.
    if (tint) out *= Vec3(tint->color.r, tint->color.g, tint->color.b);
    return out;
}

} // namespace hf
