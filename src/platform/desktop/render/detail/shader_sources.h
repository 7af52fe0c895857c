// The renderer's shader sources, without a version line (see ShaderProgram). They keep to what
// GLSL 3.30 core and GLSL ES 3.00 share: in/out, texture(), explicit attribute and output
// locations, no implicit int/float conversions.
//
//   surface: the lit model — ambient plus up to kMaxLights point, spot and directional lights,
//     diffuse per pixel with distance attenuation and soft spot cones, vertex colour × material
//     colour × main texture (offset and scale), then linear distance fog; unlit skips lights
//     and fog.
//   flat: screen-space quads in pixels (interface, glyphs, overlays), coloured and textured with
//     an RGBA image or an 8-bit coverage image.
#pragma once

#include <string_view>

namespace hf {

inline constexpr int kMaxLights = 8;

extern const std::string_view kSurfaceVertexShader;
extern const std::string_view kSurfaceFragmentShader;
extern const std::string_view kFlatVertexShader;
extern const std::string_view kFlatFragmentShader;

} // namespace hf
