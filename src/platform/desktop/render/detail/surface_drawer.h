// SurfaceDrawer: draws the scene's mesh renderers as one camera sees them — opaque surfaces
// first, then the blended ones (material alpha below 1) from the farthest to the nearest with
// depth writes off — lit by the lights nearest the camera and fogged by the scene's
// RenderSettings. Materials are read at every draw, never kept between draws, so a script's
// change shows in the next frame. Renderers wholly outside the camera's view are skipped.
//
// The list of surfaces is gathered afresh each frame from the renderers as they stand (moved,
// switched off, given another material), then sorted so that what shares a shader, a material
// and a mesh goes in one instanced draw, each surface's matrices its instance's attributes;
// opaque ones go nearest first within a draw so the depth test spares hidden pixels. Each
// material takes the shader made for what it has (a texture or none, lit or unlit), and only
// surfaces that can have clear pixels (a texture with clear texels, a clear vertex colour)
// take one that discards them; each shader is made the first time a surface needs it.
#pragma once

#include "platform/core/material.h"
#include "platform/desktop/render/detail/gl_resources.h"
#include "platform/desktop/render/detail/shader_program.h"
#include "platform/desktop/render/detail/shader_sources.h"
#include "platform/graphics/render_settings.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

class Camera;
class Light;
class Mesh;
class MeshRenderer;
class Scene;
class SpriteLibrary;
class TextureStore;
struct SpriteImage;

class SurfaceDrawer {
public:
    SurfaceDrawer(Log& log, std::shared_ptr<GlGarbage> garbage, TextureStore& textures);
    ~SurfaceDrawer();
    SurfaceDrawer(const SurfaceDrawer&) = delete;
    SurfaceDrawer& operator=(const SurfaceDrawer&) = delete;

    // Into the bound framebuffer's current viewport, whose width / height is `aspect`.
    void draw(const Scene& scene, const Camera& camera, float aspect, SpriteLibrary* sprites);

    // The vertex array of a mesh, uploaded on first use.
    GlMesh& upload(const Mesh& mesh);

    // Draw calls and surfaces drawn (renderers inside the view) of the last draw().
    int drawCalls() const { return drawCalls_; }
    int surfacesDrawn() const { return surfacesDrawn_; }

private:
    // What a surface's shader does, as bits: sample a texture, discard clear pixels, skip
    // lights and fog.
    enum Feature : std::uint8_t { kTextured = 1, kCutout = 2, kUnlit = 4, kFeatures = 8 };
    struct Item {
        GlMesh* mesh;
        const Material* material;
        const SpriteImage* image; // the material's texture, null for none
        std::uint8_t shader;      // Feature bits
        float distance;
        Vec3 boundsMin, boundsMax; // in the world
        glm::mat4 model;
    };
    struct Uniforms {
        GLint viewProjection, color, textureTransform, textureWorldSize;
        GLint ambient, lightPosition, lightDirection, lightColor;
        GLint cameraPosition, fog, fogColor, fogRange;
    };
    struct Program {
        Program(std::string_view name, const std::string& fragmentSource, Log& log);
        ShaderProgram shader;
        Uniforms u;
        std::uint64_t view = 0;     // the view whose settings it holds
        std::uint32_t lights = ~0u; // which of the view's lights it holds, as bits
    };
    struct Candidate {
        const Light* light;
        float order;
    };

    static Uniforms uniformsOf(const ShaderProgram& program);
    // The shader of those features for that many lights.
    Program& program(std::uint8_t features, int lights);
    // The view's lights that can reach the world box, as bits: a light adds nothing at all
    // beyond its range, so a draw leaves out those too far for every surface in it.
    std::uint32_t lightsReaching(Vec3 boundsMin, Vec3 boundsMax) const;
    void setLights(Program& program, std::uint32_t lights);
    void
    gather(const Scene& scene, const glm::mat4& viewProjection, Vec3 eye, SpriteLibrary* sprites);
    // The view's settings (camera, lights, fog) into the program, once a view.
    void setView(Program& program);
    void chooseLights(const Scene& scene, Vec3 cameraPosition);
    void uploadInstances();
    // Draws items [first, end) of `items`, whose instances start at `instance`.
    void drawRuns(const std::vector<Item>& items, std::size_t instance);
    void drawBatch(const Item& item, std::size_t firstInstance, int count, std::uint32_t lights);
    void setMaterial(const Program& program, const Item& item);

    Log& log_;
    std::array<std::unique_ptr<Program>, kFeatures*(kMaxLights + 1)> programs_;
    std::shared_ptr<GlGarbage> garbage_;
    TextureStore& textures_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0; // instances the buffer's storage holds
    Material plain_{"default"};
    RenderSettings defaults_; // for a scene without its own
    // Kept between frames so that a frame allocates nothing once they have grown.
    std::vector<Item> opaque_;
    std::vector<Item> blended_;
    std::vector<float> instances_;
    std::vector<Candidate> lights_;
    std::vector<glm::vec4> lightData_;  // positions, directions, colours
    std::vector<glm::vec4> drawLights_; // the part of them one draw takes
    int lightCount_ = 0;
    // The view being drawn.
    std::uint64_t view_ = 0;
    glm::mat4 viewProjection_{1.0f};
    Vec3 eye_{0.0f};
    const RenderSettings* settings_ = nullptr;
    int drawCalls_ = 0;
    int surfacesDrawn_ = 0;
    // What the GL state holds within one draw(): the program, its material, face culling.
    const Program* currentProgram_ = nullptr;
    const Material* currentMaterial_ = nullptr;
    int cullFace_ = -1;
};

} // namespace hf
