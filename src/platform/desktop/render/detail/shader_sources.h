// The renderer's shader sources, without a version line (see ShaderProgram). They keep to what
// GLSL 3.30 core and GLSL ES 3.00 share: in/out, texture(), explicit attribute and output
// locations, no implicit int/float conversions.
//
//   surface: the lit model — ambient plus up to kMaxLights point, spot and directional lights,
//     diffuse per pixel with distance attenuation and soft spot cones, vertex colour × material
//     colour × main texture (offset and scale), then linear distance fog; unlit skips lights
//     and fog. Each draw is instanced: the model and normal matrices are per-instance
//     attributes. Lines put in front of the fragment source choose what it does, so no pixel
//     pays for what its material lacks (software rendering runs both sides of a branch):
//     kSurfaceTextured samples the main texture; kSurfaceCutout discards clear pixels (alpha
//     at most 0.002), and without it the early depth test holds; kSurfaceUnlit skips lights
//     and fog. "#define HF_LIGHTS n" sets how many of the light uniforms are used.
//   flat: screen-space quads in pixels (interface, glyphs, overlays), coloured and textured with
//     an RGBA image or an 8-bit coverage image.
#pragma once

#include <string_view>

namespace hf {

inline constexpr int kMaxLights = 8;

extern const std::string_view kSurfaceVertexShader;
extern const std::string_view kSurfaceTextured;
extern const std::string_view kSurfaceCutout;
extern const std::string_view kSurfaceUnlit;
extern const std::string_view kSurfaceFragmentShader;
extern const std::string_view kFlatVertexShader;
extern const std::string_view kFlatFragmentShader;

} // namespace hf
