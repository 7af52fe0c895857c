/*
 * Holds the GLSL for the two kinds of drawing: lit surfaces in the world and flat quads in pixels.
 * The texts carry no #version line, as compiling puts it in front. The surface fragment shader is
 * one source for many variants, chosen by the defines that SurfaceDrawer sets before it.
 */
#include "platform/desktop/render/detail/shader_sources.h"

namespace hf {

// Locations 4 to 10 must match the attribute numbers in surface_drawer.cpp, and the uniform name
// the one it looks up. Normals get their own matrix because under uneven scale the model matrix
// would tilt them off the surface; the fragment shader normalizes them.
const std::string_view kSurfaceVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
// Per instance: every surface of one draw brings its own placement.
layout(location = 4) in mat4 aModel;        // locations 4 to 7
layout(location = 8) in mat3 aNormalMatrix; // locations 8 to 10

uniform mat4 uViewProjection;

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// The shader asks only whether the word is defined, so leaving the line out is what switches a
// feature off; the 1 has no effect.
const std::string_view kSurfaceTextured = "#define HF_TEXTURED 1\n";
const std::string_view kSurfaceCutout = "#define HF_CUTOUT 1\n";
// Leaves out fog as well as lighting, since both sit in the same block.
const std::string_view kSurfaceUnlit = "#define HF_UNLIT 1\n";

// Light fades with x, distance over range: at half the range the window is 0.9375, and its square
// over 2 gives 0.44; at the full range it is 0. A spot whose outer cosine is 0.8 reaches full
// strength at 0.85. Fog from 10 to 50 leaves 0.75 of the colour at distance 20. Back faces turn
// their normal, so double-sided surfaces are lit on both sides. The arrays hold 8 entries, and the
// first HF_LIGHTS must be filled without gaps.
const std::string_view kSurfaceFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;

uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec4 uTextureTransform; // scale xy, offset zw
uniform float uTextureWorldSize; // metres a repeat covers, laid from the world; 0: the mesh's uv

uniform vec3 uAmbient;
#ifndef HF_LIGHTS
#define HF_LIGHTS 0 // lights in the view, at most 8 (kMaxLights); put in front with the rest
#endif
uniform vec4 uLightPosition[8];  // xyz; w: 0 point, 1 spot, 2 directional
uniform vec4 uLightDirection[8]; // xyz the way it shines; w: cosine of half the cone
uniform vec4 uLightColor[8];     // rgb × intensity; w: range

uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange; // start, end

layout(location = 0) out vec4 fragColor;

void main() {
    vec4 base = uColor * vColor;
#ifdef HF_TEXTURED
    {
        vec2 uv = vUv;
        if (uTextureWorldSize > 0.0) {
            // Projected along the axis the surface faces most, so every box shows the texture
            // at one size; walls keep the picture's top upwards.
            vec3 facing = abs(vNormal);
            vec3 p = vWorld / uTextureWorldSize;
            uv = facing.x >= facing.y && facing.x >= facing.z ? p.zy
                 : facing.y >= facing.z                       ? p.xz
                                                              : p.xy;
        }
        uv = uv * uTextureTransform.xy + uTextureTransform.zw;
        // Images are stored top row first; a face's v runs upwards.
        base *= texture(uTexture, vec2(uv.x, 1.0 - uv.y));
    }
#endif
#ifdef HF_CUTOUT
    // Only where a texel or a vertex may be clear: a shader that can discard loses the early
    // depth test, and software rendering then shades every hidden pixel too.
    if (base.a <= 0.002) discard;
#endif
    vec3 color = base.rgb;
#ifndef HF_UNLIT
    {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 light = uAmbient;
        // HF_LIGHTS, the view's count of lights, is a constant, so the loop unrolls and each
        // light's uniforms are read directly rather than gathered pixel by pixel.
        for (int i = 0; i < HF_LIGHTS; ++i) {
            vec3 toLight;
            float attenuation = 1.0;
            if (uLightPosition[i].w > 1.5) {
                toLight = -uLightDirection[i].xyz;
            } else {
                vec3 d = uLightPosition[i].xyz - vWorld;
                float dist = length(d);
                toLight = d / max(dist, 0.0001);
                float x = dist / max(uLightColor[i].w, 0.0001);
                float window = clamp(1.0 - x * x * x * x, 0.0, 1.0);
                attenuation = window * window / (1.0 + 4.0 * x * x);
                if (uLightPosition[i].w > 0.5) {
                    float cosOuter = uLightDirection[i].w;
                    float cosAngle = dot(-toLight, uLightDirection[i].xyz);
                    float cosInner = mix(cosOuter, 1.0, 0.25);
                    attenuation *= smoothstep(cosOuter, cosInner, cosAngle);
                }
            }
            light += uLightColor[i].rgb * (attenuation * max(dot(n, toLight), 0.0));
        }
        color *= light;
        if (uFog != 0) {
            float dist = length(vWorld - uCameraPosition);
            float span = max(uFogRange.y - uFogRange.x, 0.0001);
            float visible = clamp((uFogRange.y - dist) / span, 0.0, 1.0);
            color = mix(uFogColor, color, visible);
        }
    }
#endif
    fragColor = vec4(color, base.a);
}
)";

// Maps pixels with y down to clip space with y up: in an 800x600 view, (400, 150) becomes (0,
// 0.5). Depth is 0 throughout, so order on screen comes from the order of drawing.
const std::string_view kFlatVertexShader = R"(
layout(location = 0) in vec2 aPosition; // pixels, y down
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform vec2 uViewSize;

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    vec2 ndc = vec2(aPosition.x / uViewSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewSize.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// For glyphs the red channel becomes alpha under white, so the vertex colour alone tints the text.
// Otherwise the texel is multiplied by that colour.
const std::string_view kFlatFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;
uniform int uCoverage; // 1: the texture's red channel is the alpha (glyphs)

layout(location = 0) out vec4 fragColor;

void main() {
    vec4 t = texture(uTexture, vUv);
    if (uCoverage != 0) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = vColor * t;
}
)";

} // namespace hf
