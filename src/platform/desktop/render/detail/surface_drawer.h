// SurfaceDrawer: draws the scene's mesh renderers as one camera sees them — opaque surfaces
// first, then the blended ones (material alpha below 1) from the farthest to the nearest with
// depth writes off — lit by the lights nearest the camera and fogged by the scene's
// RenderSettings. Materials are read at every draw, never kept between draws, so a script's
// change shows in the next frame. Renderers wholly outside the camera's view are skipped.
#pragma once

#include "platform/core/material.h"
#include "platform/desktop/render/detail/gl_resources.h"
#include "platform/desktop/render/detail/shader_program.h"
#include "platform/graphics/render_settings.h"

#include <glm/mat4x4.hpp>

#include <memory>
#include <vector>

namespace hf {

class Camera;
class Mesh;
class MeshRenderer;
class Scene;
class SpriteLibrary;
class TextureStore;

class SurfaceDrawer {
public:
    SurfaceDrawer(Log& log, std::shared_ptr<GlGarbage> garbage, TextureStore& textures);

    // Into the bound framebuffer's current viewport, whose width / height is `aspect`.
    void draw(const Scene& scene, const Camera& camera, float aspect, SpriteLibrary* sprites);

    // The vertex array of a mesh, uploaded on first use.
    GlMesh& upload(const Mesh& mesh);

    // Draw calls of the last draw().
    int drawCalls() const { return drawCalls_; }

private:
    struct Item {
        const Mesh* mesh;
        const Material* material;
        glm::mat4 model;
        float distance;
    };
    struct Uniforms {
        GLint model, normalMatrix, viewProjection, color, hasTexture, textureTransform;
        GLint textureWorldSize, unlit;
        GLint ambient, lightCount, lightPosition, lightDirection, lightColor;
        GLint cameraPosition, fog, fogColor, fogRange;
    };

    void setLights(const Scene& scene, Vec3 cameraPosition);
    void drawItem(const Item& item, SpriteLibrary* sprites);
    void setMaterial(const Material& material, SpriteLibrary* sprites);

    ShaderProgram program_;
    Uniforms u_{};
    std::shared_ptr<GlGarbage> garbage_;
    TextureStore& textures_;
    Material plain_{"default"};
    RenderSettings defaults_; // for a scene without its own
    std::vector<Item> opaque_;
    std::vector<Item> blended_;
    int drawCalls_ = 0;
    const Material* current_ = nullptr; // whose settings the program holds, within one draw()
};

} // namespace hf
