/*
 * Draws a scene's meshes for one camera with as few draw calls as their order allows. draw() has
 * gather() cull and sort them into opaque and blended lists, picks the lights, then writes all
 * instance matrices into one buffer in list order. drawRuns() cuts each list into runs of equal
 * mesh, material and shader, and drawBatch() draws a run as instances. An instance is found by its
 * place in the lists, so they must not change once uploaded. Programs remember the view and lights
 * last set in them, which saves repeated uniforms.
 */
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
#include "platform/graphics/view_frustum.h"
#include "platform/text/sprite_library.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <tuple>

namespace hf {

namespace {

// Values that are not finite become 0, as std::clamp would let a NaN through to the shader.
float clamp01(float v) { return std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f); }

// An instance: the model matrix (16 floats, columns) and the normal matrix (9 floats, columns).
constexpr std::size_t kInstanceFloats = 25;
// These numbers, and the 25 floats per instance, must agree with the layout in
// kSurfaceVertexShader.
constexpr GLuint kModelAttribute = 4;  // four columns: 4 to 7
constexpr GLuint kNormalAttribute = 8; // three columns: 8 to 10

} // namespace

// Both light arrays hold three blocks of kMaxLights: positions, directions, colours. Block by
// block is how the shader's uniform arrays take them.
SurfaceDrawer::SurfaceDrawer(Log& log, std::shared_ptr<GlGarbage> garbage, TextureStore& textures)
    : log_(log), garbage_(std::move(garbage)), textures_(textures),
      lightData_(std::size_t(3 * kMaxLights), glm::vec4(0.0f)),
      drawLights_(std::size_t(3 * kMaxLights), glm::vec4(0.0f)) {
    glGenBuffers(1, &instanceBuffer_);
    program(0, 0); // the plain shader at once, so a broken one shows in the log at the start
}

// The uniform locations are read out of shader, so it has to be declared ahead of u in the class.
SurfaceDrawer::Program::Program(std::string_view name, const std::string& fragmentSource, Log& log)
    : shader(name, kSurfaceVertexShader, fragmentSource, log), u(uniformsOf(shader)) {}

// Each mix of features and light count has its own slot and is compiled on first use. A program
// that fails to build stays in its slot too, so it is logged once and not compiled again each
// frame. Textured and unlit with 0 lights is named "surface textured unlit".
SurfaceDrawer::Program& SurfaceDrawer::program(std::uint8_t features, int lights) {
    std::unique_ptr<Program>& slot = programs_[std::size_t(lights) * kFeatures + features];
    if (!slot) {
        std::string name = "surface";
        std::string prefix = "#define HF_LIGHTS " + std::to_string(lights) + "\n";
        for (const auto& [bit, word, line] : {std::tuple{kTextured, " textured", kSurfaceTextured},
                                              std::tuple{kCutout, " cutout", kSurfaceCutout},
                                              std::tuple{kUnlit, " unlit", kSurfaceUnlit}})
            if (features & bit) {
                name += word;
                prefix += line;
            }
        slot = std::make_unique<Program>(name, prefix + std::string(kSurfaceFragmentShader), log_);
    }
    return *slot;
}

// This buffer and the programs are deleted directly rather than through garbage_, so the context
// must still be current.
SurfaceDrawer::~SurfaceDrawer() { glDeleteBuffers(1, &instanceBuffer_); }

SurfaceDrawer::Uniforms SurfaceDrawer::uniformsOf(const ShaderProgram& p) {
    // The order must follow the fields of Uniforms. uTexture is not among them: a sampler uniform
    // starts at unit 0, the one draw() binds to.
    return {p.uniform("uViewProjection"),   p.uniform("uColor"),
            p.uniform("uTextureTransform"), p.uniform("uTextureWorldSize"),
            p.uniform("uAmbient"),          p.uniform("uLightPosition"),
            p.uniform("uLightDirection"),   p.uniform("uLightColor"),
            p.uniform("uCameraPosition"),   p.uniform("uFog"),
            p.uniform("uFogColor"),         p.uniform("uFogRange")};
}

// The GPU copy lives in the mesh itself and is rebuilt when it came from another renderer's
// garbage, whose names mean nothing here.
GlMesh& SurfaceDrawer::upload(const Mesh& mesh) {
    GlMesh* gl = mesh.gpu.as<GlMesh>();
    if (!gl || !gl->belongsTo(*garbage_)) {
        auto made = std::make_unique<GlMesh>(garbage_, mesh);
        gl = made.get();
        mesh.gpu.reset(std::move(made));
    }
    return *gl;
}

void SurfaceDrawer::chooseLights(const Scene& scene, Vec3 cameraPosition) {
    lights_.clear();
    for (const Light* light : scene.componentsOf<Light>()) {
        // Written as "not above 0" so that a NaN intensity is dropped too; the range below is
        // tested likewise.
        if (!light->isActiveAndEnabled() || !(light->intensity > 0.0f)) continue;
        const bool directional = light->lightType == LightType::Directional;
        if (!directional && !(light->range > 0.0f)) continue;
        // Directional lights reach everywhere and always count; the rest by distance.
        const float d =
            directional ? -1.0f : glm::length(light->transform().position() - cameraPosition);
        lights_.push_back({light, d});
    }
    // Directional lights at -1 sort ahead of any distance. A stable sort keeps equal ones in scene
    // order, so the choice does not change between frames when there are too many.
    std::stable_sort(lights_.begin(), lights_.end(),
                     [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
    // Past kMaxLights, the farthest lights are left out for this view.
    lightCount_ = std::min<int>(int(lights_.size()), kMaxLights);
    std::fill(lightData_.begin(), lightData_.end(), glm::vec4(0.0f));
    glm::vec4* position = lightData_.data();
    glm::vec4* direction = position + kMaxLights;
    glm::vec4* color = direction + kMaxLights;
    for (int i = 0; i < lightCount_; ++i) {
        const Light& l = *lights_[std::size_t(i)].light;
        const float kind = l.lightType == LightType::Point  ? 0.0f
                           : l.lightType == LightType::Spot ? 1.0f
                                                            : 2.0f;
        // spotAngle spans the whole cone: 60 degrees gives a half of 30 and a stored cosine of
        // 0.866. The clamp keeps the half below 90 degrees. Other kinds store it too, but the
        // shader reads it for spots only.
        const float halfAngle = glm::radians(std::clamp(l.spotAngle, 0.1f, 179.0f) * 0.5f);
        position[i] = {l.transform().position(), kind};
        direction[i] = {glm::normalize(l.transform().forward()), std::cos(halfAngle)};
        color[i] = {l.shine(), l.range};
    }
}

// Sets what is the same for all surfaces of a view. glUniform writes to the program in use, so
// this one must be current.
void SurfaceDrawer::setView(Program& program) {
    program.view = view_;
    const RenderSettings& s = *settings_;
    const glm::mat4& viewProjection = viewProjection_;
    const Vec3 eye = eye_;
    const Uniforms& u = program.u;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3f(u.ambient, s.ambientColor.r, s.ambientColor.g, s.ambientColor.b);
    glUniform3f(u.cameraPosition, eye.x, eye.y, eye.z);
    glUniform1i(u.fog, s.fog ? 1 : 0);
    glUniform3f(u.fogColor, clamp01(s.fogColor.r), clamp01(s.fogColor.g), clamp01(s.fogColor.b));
    glUniform2f(u.fogRange, s.fogStart, s.fogEnd);
    // A mask no batch can have, as real ones use only the bits below lightCount_. It makes
    // drawBatch send the lights anew, since the same mask may stand for other lights in another
    // view.
    program.lights = ~0u;
}

// Returns a mask of the view's lights that can touch the box. Spots are tested by range alone, not
// by cone, so the answer may include one that adds nothing.
std::uint32_t SurfaceDrawer::lightsReaching(Vec3 boundsMin, Vec3 boundsMax) const {
    std::uint32_t bits = 0;
    for (int i = 0; i < lightCount_; ++i) {
        const glm::vec4& position = lightData_[std::size_t(i)];
        const float range = lightData_[std::size_t(2 * kMaxLights + i)].w;
        if (position.w > 1.5f) { // directional: everywhere
            bits |= 1u << i;
            continue;
        }
        const Vec3 p(position);
        // The gap to the box on each axis, 0 where the light lies within it: for a box from 0 to 2
        // and a light at 5 the gap is 3, so a range of 3 just reaches it.
        const Vec3 outside = glm::max(glm::max(boundsMin - p, p - boundsMax), Vec3(0.0f));
        if (glm::dot(outside, outside) <= range * range) bits |= 1u << i;
    }
    return bits;
}

// Packs the chosen lights to the front: mask 101 in binary puts lights 0 and 2 into entries 0 and
// 1. The shader variant loops over exactly that many.
void SurfaceDrawer::setLights(Program& program, std::uint32_t lights) {
    program.lights = lights;
    int n = 0;
    for (int i = 0; i < lightCount_; ++i)
        if (lights & (1u << i)) {
            for (int part = 0; part < 3; ++part)
                drawLights_[std::size_t(part * kMaxLights + n)] =
                    lightData_[std::size_t(part * kMaxLights + i)];
            ++n;
        }
    // The variant without lights never reads the arrays, so there is nothing to send.
    if (n == 0) return;
    const Uniforms& u = program.u;
    glUniform4fv(u.lightPosition, n, glm::value_ptr(drawLights_[0]));
    glUniform4fv(u.lightDirection, n, glm::value_ptr(drawLights_[kMaxLights]));
    glUniform4fv(u.lightColor, n, glm::value_ptr(drawLights_[2 * kMaxLights]));
}

void SurfaceDrawer::gather(const Scene& scene,
                           const glm::mat4& viewProjection,
                           Vec3 eye,
                           SpriteLibrary* sprites) {
    const ViewFrustum frustum(viewProjection);
    opaque_.clear();
    blended_.clear();
    // Neighbours in the scene mostly share a material: its texture is looked up once for them.
    const Material* known = nullptr;
    const SpriteImage* knownImage = nullptr;
    bool knownOpaque = true;
    for (MeshRenderer* renderer : scene.componentsOf<MeshRenderer>()) {
        const Mesh* mesh = renderer->mesh.get();
        if (!mesh || mesh->indices.empty() || !renderer->isActiveAndEnabled()) continue;
        const Material* material = renderer->sharedMaterial();
        // A renderer without a material still draws, with the drawer's own.
        if (!material) material = &plain_;
        // Fully clear surfaces are skipped, and so is a NaN alpha.
        if (!(material->color.a > 0.0f)) continue;
        const glm::mat4 model = localToWorldMatrix(renderer->transform());
        const ViewFrustum::Box box = ViewFrustum::placed(model, mesh->boundsMin, mesh->boundsMax);
        if (frustum.outsideBox(box.center, box.halfExtent)) continue;
        // known starts null and material is not null here, so the first surface does its own
        // lookup.
        if (material != known) {
            known = material;
            knownImage = sprites && !material->mainTexture.empty()
                             ? sprites->find(material->mainTexture)
                             : nullptr;
            knownOpaque = !knownImage || textures_.opaque(*knownImage);
        }
        // Comes after the culling, so a mesh reaches the GPU only once it has been in some view.
        GlMesh& gl = upload(*mesh);
        // The material's alpha alone decides on blending. A surface with clear texels but full
        // alpha stays in the opaque pass and gets the cutout test instead.
        const bool blended = material->color.a < 1.0f;
        std::uint8_t shader = 0;
        if (knownImage) shader |= kTextured;
        if (blended || !knownOpaque || !gl.opaqueVertices()) shader |= kCutout;
        if (material->unlit) shader |= kUnlit;
        (blended ? blended_ : opaque_)
            .push_back({&gl, material, knownImage, shader, glm::length(box.center - eye),
                        box.center - box.halfExtent, box.center + box.halfExtent, model});
    }
    // Opaque: by shader, material and mesh, so each run is one draw; nearest first within it.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        // Comparing addresses only brings equal materials and meshes together; which group comes
        // first has no meaning.
        if (a.shader != b.shader) return a.shader < b.shader;
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.distance < b.distance;
    });
    // Blended: the farthest first, whatever they share; neighbours alike still share a draw.
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

// Opaque items come first, then blended ones, each in sorted order. Blended item i therefore sits
// at opaque_.size() + i, the offset draw() passes to drawRuns.
void SurfaceDrawer::uploadInstances() {
    instances_.clear();
    for (const std::vector<Item>* items : {&opaque_, &blended_})
        for (const Item& item : *items) {
            // The inverse transpose keeps normals square to the surface under uneven scale:
            // stretching x by 2 multiplies a normal's x by 0.5.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
            const float* m = glm::value_ptr(item.model);
            const float* n = glm::value_ptr(normalMatrix);
            instances_.insert(instances_.end(), m, m + 16);
            instances_.insert(instances_.end(), n, n + 9);
        }
    const std::size_t count = instances_.size() / kInstanceFloats;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Fresh storage each view: the buffer may still be read by the last view's draws.
    instanceCapacity_ = std::max(count, instanceCapacity_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * kInstanceFloats * sizeof(float)),
                 nullptr, GL_STREAM_DRAW);
    if (count > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(instances_.size() * sizeof(float)),
                        instances_.data());
}

void SurfaceDrawer::draw(const Scene& scene,
                         const Camera& camera,
                         float aspect,
                         SpriteLibrary* sprites) {
    drawCalls_ = 0;
    surfacesDrawn_ = 0;
    const glm::mat4 viewProjection = camera.projectionMatrix(aspect) * camera.viewMatrix();
    const Vec3 eye = camera.transform().position();
    gather(scene, viewProjection, eye, sprites);
    // Nothing in view: returns with both counts at 0 and before any drawing state is changed.
    if (opaque_.empty() && blended_.empty()) return;
    chooseLights(scene, eye);
    uploadInstances();
    // A new number makes the view stored in each program stale, so setView runs again, but only
    // for programs this view uses.
    ++view_;
    viewProjection_ = viewProjection;
    eye_ = eye;
    const RenderSettings* settings = RenderSettings::of(scene);
    settings_ = settings ? settings : &defaults_;
    // Other drawers change the program, textures and culling between views, so nothing remembered
    // from the last one can be relied on. The -1 matches neither culling state, which forces the
    // first material to set it.
    currentProgram_ = nullptr;
    currentMaterial_ = nullptr;
    cullFace_ = -1;

    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, textures_.surfaceSampler());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW); // the game's left-handed meshes wind clockwise on screen
    glCullFace(GL_BACK);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawRuns(opaque_, 0);

    if (!blended_.empty()) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that it adds up as coverage: 0.5 over an opaque 1 stays 1,
        // where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still hidden by opaque ones but write no depth, so they do not cut
        // each other out.
        glDepthMask(GL_FALSE);
        drawRuns(blended_, opaque_.size());
    }

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // A bound sampler overrides a texture's own parameters, so it must not linger on the unit for
    // later drawing.
    glBindSampler(0, 0);
    surfacesDrawn_ = int(opaque_.size() + blended_.size());
}

// Items A A B become two draws: two instances from place 0, then one from place 2, each shifted by
// the list's start in the buffer.
void SurfaceDrawer::drawRuns(const std::vector<Item>& items, std::size_t instance) {
    for (std::size_t first = 0; first < items.size();) {
        const Item& head = items[first];
        std::size_t end = first + 1;
        // The run shares one set of lights, so its boxes are merged. An item may then compute a
        // light that reaches only its neighbour, but past its range that light fades to 0 and adds
        // nothing.
        Vec3 low = head.boundsMin, high = head.boundsMax;
        while (end < items.size() && items[end].mesh == head.mesh &&
               items[end].material == head.material && items[end].shader == head.shader) {
            low = glm::min(low, items[end].boundsMin);
            high = glm::max(high, items[end].boundsMax);
            ++end;
        }
        // Unlit surfaces ask for no lights, so they share one variant wherever they stand.
        const std::uint32_t lights = head.shader & kUnlit ? 0u : lightsReaching(low, high);
        drawBatch(head, instance + first, int(end - first), lights);
        first = end;
    }
}

void SurfaceDrawer::drawBatch(const Item& item,
                              std::size_t firstInstance,
                              int count,
                              std::uint32_t lights) {
    Program& program = this->program(item.shader, std::popcount(lights));
    // A program that did not build skips the batch; its reason went to the log when it was made.
    if (!program.shader.valid()) return;
    if (&program != currentProgram_) {
        currentProgram_ = &program;
        // Uniforms belong to a program, so even an unchanged material has to be set again after a
        // switch.
        currentMaterial_ = nullptr;
        glUseProgram(program.shader.id());
        if (program.view != view_) setView(program);
    }
    // Comes after setView, which resets the mask, and after glUseProgram, which the uniforms need.
    if (program.lights != lights) setLights(program, lights);
    // Neighbours that share a material (a building's boards, a grove's trunks) set it once.
    if (item.material != currentMaterial_) {
        currentMaterial_ = item.material;
        setMaterial(program, item);
    }
    GlMesh& gl = *item.mesh;
    glBindVertexArray(gl.vertexArray());
    // The vertex array remembers enabled attributes and divisors, so once per mesh is enough. The
    // pointers below are set for each draw, because the offset changes.
    if (!gl.instanceAttributesEnabled) {
        for (GLuint a = kModelAttribute; a < kNormalAttribute + 3; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        gl.instanceAttributesEnabled = true;
    }
    // No base instance in OpenGL 3.3 or ES 3.0: the batch's place in the buffer is the offset.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // An instance takes 100 bytes: number 3 starts at byte 300, and its normal matrix 64 bytes
    // later, at 364.
    constexpr GLsizei stride = kInstanceFloats * sizeof(float);
    const std::size_t base = firstInstance * kInstanceFloats * sizeof(float);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(kNormalAttribute + c, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + (16 + c * 3) * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, gl.indexCount(), GL_UNSIGNED_INT, nullptr, count);
    ++drawCalls_;
}

// Expects the program in use. Culling is global state and not a uniform, so it is tracked apart
// and switched only when it changes.
void SurfaceDrawer::setMaterial(const Program& program, const Item& item) {
    const Material& m = *item.material;
    const int cull = m.doubleSided ? 0 : 1;
    if (cull != cullFace_) {
        cullFace_ = cull;
        if (cull)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }
    const Uniforms& u = program.u;
    // Colours out of range (a script writing 255) draw as full white, never as overflow.
    glUniform4f(u.color, clamp01(m.color.r), clamp01(m.color.g), clamp01(m.color.b),
                clamp01(m.color.a));
    // Without an image the variant has no texture code, so the old binding can stay.
    if (item.image) {
        glBindTexture(GL_TEXTURE_2D, textures_.sprite(*item.image));
        glUniform4f(u.textureTransform, m.mainTextureScale.x, m.mainTextureScale.y,
                    m.mainTextureOffset.x, m.mainTextureOffset.y);
        // Negative and non-finite sizes become 0, which tells the shader to use the mesh's own
        // coordinates.
        glUniform1f(u.textureWorldSize,
                    std::isfinite(m.textureWorldSize) ? std::max(m.textureWorldSize, 0.0f) : 0.0f);
    }
}

} // namespace hf
