#include "platform/desktop/render/detail/surface_drawer.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/desktop/render/detail/shader_sources.h"
#include "platform/desktop/render/detail/texture_store.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/render_settings.h"
#include "platform/graphics/transform_matrix.h"
#include "platform/text/sprite_library.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace hf {

namespace {

float clamp01(float v) { return std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f); }

// The six planes of the view volume (Gribb and Hartmann), each pointing inwards.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

bool outside(const std::array<glm::vec4, 6>& planes, Vec3 center, float radius) {
    for (const glm::vec4& p : planes) {
        const float length = glm::length(Vec3(p));
        if (length > 0.0f && (glm::dot(Vec3(p), center) + p.w) / length < -radius) return true;
    }
    return false;
}

} // namespace

SurfaceDrawer::SurfaceDrawer(Log& log, std::shared_ptr<GlGarbage> garbage, TextureStore& textures)
    : program_("surface", kSurfaceVertexShader, kSurfaceFragmentShader, log),
      garbage_(std::move(garbage)), textures_(textures) {
    const ShaderProgram& p = program_;
    u_ = {p.uniform("uModel"),
          p.uniform("uNormalMatrix"),
          p.uniform("uViewProjection"),
          p.uniform("uColor"),
          p.uniform("uHasTexture"),
          p.uniform("uTextureTransform"),
          p.uniform("uTextureWorldSize"),
          p.uniform("uUnlit"),
          p.uniform("uAmbient"),
          p.uniform("uLightCount"),
          p.uniform("uLightPosition"),
          p.uniform("uLightDirection"),
          p.uniform("uLightColor"),
          p.uniform("uCameraPosition"),
          p.uniform("uFog"),
          p.uniform("uFogColor"),
          p.uniform("uFogRange")};
}

GlMesh& SurfaceDrawer::upload(const Mesh& mesh) {
    GlMesh* gl = mesh.gpu.as<GlMesh>();
    if (!gl || !gl->belongsTo(*garbage_)) {
        auto made = std::make_unique<GlMesh>(garbage_, mesh);
        gl = made.get();
        mesh.gpu.reset(std::move(made));
    }
    return *gl;
}

void SurfaceDrawer::setLights(const Scene& scene, Vec3 cameraPosition) {
    struct Candidate {
        const Light* light;
        float order;
    };
    std::vector<Candidate> candidates;
    for (Light* light : scene.findAll<Light>()) {
        if (!light->isActiveAndEnabled() || !(light->intensity > 0.0f)) continue;
        const bool directional = light->lightType == LightType::Directional;
        if (!directional && !(light->range > 0.0f)) continue;
        // Directional lights reach everywhere and always count; the rest by distance.
        const float d =
            directional ? -1.0f : glm::length(light->transform().position() - cameraPosition);
        candidates.push_back({light, d});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
    const int count = std::min<int>(int(candidates.size()), kMaxLights);
    std::array<glm::vec4, kMaxLights> position{}, direction{}, color{};
    for (int i = 0; i < count; ++i) {
        const Light& l = *candidates[std::size_t(i)].light;
        const float kind = l.lightType == LightType::Point  ? 0.0f
                           : l.lightType == LightType::Spot ? 1.0f
                                                            : 2.0f;
        const float halfAngle = glm::radians(std::clamp(l.spotAngle, 0.1f, 179.0f) * 0.5f);
        position[std::size_t(i)] = {l.transform().position(), kind};
        direction[std::size_t(i)] = {glm::normalize(l.transform().forward()), std::cos(halfAngle)};
        color[std::size_t(i)] = {l.shine(), l.range};
    }
    glUniform1i(u_.lightCount, count);
    glUniform4fv(u_.lightPosition, kMaxLights, glm::value_ptr(position[0]));
    glUniform4fv(u_.lightDirection, kMaxLights, glm::value_ptr(direction[0]));
    glUniform4fv(u_.lightColor, kMaxLights, glm::value_ptr(color[0]));
}

void SurfaceDrawer::draw(const Scene& scene,
                         const Camera& camera,
                         float aspect,
                         SpriteLibrary* sprites) {
    drawCalls_ = 0;
    if (!program_.valid()) return;
    const glm::mat4 viewProjection = camera.projectionMatrix(aspect) * camera.viewMatrix();
    const auto planes = frustumPlanes(viewProjection);
    const Vec3 eye = camera.transform().position();

    opaque_.clear();
    blended_.clear();
    for (const auto& object : scene.objects()) {
        for (MeshRenderer* renderer : object->getAll<MeshRenderer>()) {
            const Mesh* mesh = renderer->mesh.get();
            if (!mesh || mesh->indices.empty() || !renderer->isActiveAndEnabled()) continue;
            const Material* material = renderer->sharedMaterial();
            if (!material) material = &plain_;
            if (!(material->color.a > 0.0f)) continue;
            const glm::mat4 model = localToWorldMatrix(renderer->transform());
            const Vec3 localCenter = (mesh->boundsMin + mesh->boundsMax) * 0.5f;
            const Vec3 center = Vec3(model * glm::vec4(localCenter, 1.0f));
            const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                                          glm::length(Vec3(model[2]))});
            const float radius = glm::length(mesh->boundsMax - localCenter) * scale;
            if (outside(planes, center, radius)) continue;
            Item item{mesh, material, model, glm::length(center - eye)};
            (material->color.a < 1.0f ? blended_ : opaque_).push_back(item);
        }
    }
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });

    const RenderSettings* settings = RenderSettings::of(scene);
    const RenderSettings& s = settings ? *settings : defaults_;

    glUseProgram(program_.id());
    glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3f(u_.ambient, s.ambientColor.r, s.ambientColor.g, s.ambientColor.b);
    glUniform3f(u_.cameraPosition, eye.x, eye.y, eye.z);
    glUniform1i(u_.fog, s.fog ? 1 : 0);
    glUniform3f(u_.fogColor, clamp01(s.fogColor.r), clamp01(s.fogColor.g), clamp01(s.fogColor.b));
    glUniform2f(u_.fogRange, s.fogStart, s.fogEnd);
    setLights(scene, eye);

    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, textures_.surfaceSampler());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW); // the game's left-handed meshes wind clockwise on screen
    glCullFace(GL_BACK);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    current_ = nullptr;
    for (const Item& item : opaque_) drawItem(item, sprites);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& item : blended_) drawItem(item, sprites);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glBindSampler(0, 0);
}

void SurfaceDrawer::drawItem(const Item& item, SpriteLibrary* sprites) {
    // Neighbours that share a material (a building's boards, a grove's trunks) set it once.
    if (item.material != current_) {
        current_ = item.material;
        setMaterial(*item.material, sprites);
    }
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    GlMesh& gl = upload(*item.mesh);
    glBindVertexArray(gl.vertexArray());
    glDrawElements(GL_TRIANGLES, gl.indexCount(), GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

void SurfaceDrawer::setMaterial(const Material& m, SpriteLibrary* sprites) {
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    // Colours out of range (a script writing 255) draw as full white, never as overflow.
    glUniform4f(u_.color, clamp01(m.color.r), clamp01(m.color.g), clamp01(m.color.b),
                clamp01(m.color.a));
    glUniform1i(u_.unlit, m.unlit ? 1 : 0);
    const SpriteImage* image =
        sprites && !m.mainTexture.empty() ? sprites->find(m.mainTexture) : nullptr;
    glUniform1i(u_.hasTexture, image ? 1 : 0);
    if (image) {
        glBindTexture(GL_TEXTURE_2D, textures_.sprite(*image));
        glUniform4f(u_.textureTransform, m.mainTextureScale.x, m.mainTextureScale.y,
                    m.mainTextureOffset.x, m.mainTextureOffset.y);
        glUniform1f(u_.textureWorldSize,
                    std::isfinite(m.textureWorldSize) ? std::max(m.textureWorldSize, 0.0f) : 0.0f);
    }
}

} // namespace hf
