/*
 * Creates GL objects in constructors and deletes them by one of two paths. While the GlGarbage is
 * alive, a dying resource leaves live_ and its names wait in pending_ for collect(). shutDown()
 * instead deletes the names of resources that still exist, and their destructors then do nothing.
 * The shared pointer in each resource keeps the GlGarbage in memory for that last check. The
 * GlTarget and GlMesh constructors need the renderer's context current, as collect() and
 * shutDown() do.
 */
#include "platform/desktop/render/detail/gl_resources.h"

#include "platform/graphics/mesh.h"

namespace hf {

namespace {

void deleteNames(const GlNames& n) {
    if (n.texture) glDeleteTextures(1, &n.texture);
    if (n.framebuffer) glDeleteFramebuffers(1, &n.framebuffer);
    if (n.renderbuffer) glDeleteRenderbuffers(1, &n.renderbuffer);
    if (n.vertexArray) glDeleteVertexArrays(1, &n.vertexArray);
    for (GLuint b : n.buffers)
        if (b) glDeleteBuffers(1, &b);
}

} // namespace

void GlGarbage::collect() {
    for (const GlNames& n : pending_) deleteNames(n);
    pending_.clear();
}

void GlGarbage::shutDown() {
    collect();
    for (GlResource* resource : live_) {
        deleteNames(resource->names_);
        // Zeroed so that the surviving object no longer reports names that GL may hand out again.
        resource->names_ = {};
    }
    live_.clear();
    alive_ = false;
}

GlResource::GlResource(std::shared_ptr<GlGarbage> garbage) : garbage_(std::move(garbage)) {
    garbage_->live_.insert(this);
}

GlResource::~GlResource() {
    if (!garbage_->alive_) return;
    garbage_->live_.erase(this);
    garbage_->pending_.push_back(names_);
}

// Leaves the new framebuffer bound, scissoring off and depth writes on, so the caller must bind
// its own target afterwards. A failed setup is only recorded in complete_.
GlTarget::GlTarget(std::shared_ptr<GlGarbage> garbage, int width, int height, int depthBits)
    : GlResource(std::move(garbage)), width_(width), height_(height) {
    glGenTextures(1, &names_.texture);
    glBindTexture(GL_TEXTURE_2D, names_.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects smaller levels; with level 0 alone the texture would
    // count as incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &names_.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, names_.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, names_.texture, 0);
    if (depthBits > 0) {
        glGenRenderbuffers(1, &names_.renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, names_.renderbuffer);
        // A request for 16 gets 16 bits and any other positive count gets 24, so 32 also ends up
        // as 24.
        glRenderbufferStorage(GL_RENDERBUFFER,
                              depthBits == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, width,
                              height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  names_.renderbuffer);
    }
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A new texture starts black and opaque rather than with whatever the memory held.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    // glClear obeys the depth mask, which FlatBatch::begin() leaves off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | (depthBits > 0 ? GL_DEPTH_BUFFER_BIT : 0));
}

GlMesh::GlMesh(std::shared_ptr<GlGarbage> garbage, const Mesh& mesh)
    : GlResource(std::move(garbage)) {
    constexpr int kFloats = 12;
    std::vector<float> vertices;
    vertices.reserve(mesh.vertexCount() * kFloats);
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        const Vec3 p = mesh.positions[i];
        const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color{};
        // Written as a negation so that a NaN alpha also counts as not opaque.
        if (!(c.a > 0.002f)) opaqueVertices_ = false;
        const Vec2 t = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0.0f);
        vertices.insert(vertices.end(),
                        {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, t.x, t.y});
    }
    glGenVertexArrays(1, &names_.vertexArray);
    glBindVertexArray(names_.vertexArray);
    glGenBuffers(2, names_.buffers);
    glBindBuffer(GL_ARRAY_BUFFER, names_.buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    // The element buffer binding is part of the vertex array's state, so it must be made while
    // that array is bound and left in place until the array is released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, names_.buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = kFloats * sizeof(float);
    const int sizes[4] = {3, 3, 4, 2};
    std::size_t offset = 0;
    // The offsets run 0, 3, 6 and 10 floats, which is bytes 0, 12, 24 and 40 of a 48-byte vertex.
    for (GLuint attribute = 0; attribute < 4; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += std::size_t(sizes[attribute]);
    }
    glBindVertexArray(0);
    indexCount_ = GLsizei(mesh.indices.size());
}

} // namespace hf
