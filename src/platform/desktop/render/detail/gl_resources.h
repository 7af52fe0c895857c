// The renderer's GPU objects behind scene-side resources: a framebuffer for each render texture,
// vertex buffers for each mesh. They are kept in the resources' GpuSlots, so they go when the
// texture or mesh goes — possibly after the renderer, possibly with no GL context current. So a
// resource never deletes GL names itself: it hands them to the renderer's GlGarbage, which the
// renderer empties at the start of each frame (its context current), and which turns the hand-in
// into nothing once the renderer has gone and freed everything itself.
#pragma once

#include "platform/graphics/gpu_slot.h"

#include <epoxy/gl.h>

#include <memory>
#include <set>
#include <vector>

namespace hf {

class GlResource;

struct GlNames {
    GLuint texture = 0;
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    GLuint vertexArray = 0;
    GLuint buffers[2] = {0, 0};
};

class GlGarbage {
public:
    bool alive() const { return alive_; }
    // Deletes every name handed in since the last call; needs the renderer's context.
    void collect();
    // At the renderer's end: frees the names of every resource still held, then takes no more.
    void shutDown();

private:
    friend class GlResource;
    bool alive_ = true;
    std::vector<GlNames> pending_;
    std::set<GlResource*> live_;
};

class GlResource : public GpuResource {
public:
    explicit GlResource(std::shared_ptr<GlGarbage> garbage);
    ~GlResource() override;
    GlResource(const GlResource&) = delete;
    GlResource& operator=(const GlResource&) = delete;

    // Made by this renderer (two engines, two renderers, one process: each makes its own).
    bool belongsTo(const GlGarbage& garbage) const { return garbage_.get() == &garbage; }

protected:
    GlNames names_;

private:
    friend class GlGarbage;
    std::shared_ptr<GlGarbage> garbage_;
};

// A render texture's framebuffer: RGBA8 colour texture and an optional depth buffer.
class GlTarget final : public GlResource {
public:
    GlTarget(std::shared_ptr<GlGarbage> garbage, int width, int height, int depthBits);

    GLuint framebuffer() const { return names_.framebuffer; }
    GLuint texture() const { return names_.texture; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool complete() const { return complete_; }

private:
    int width_;
    int height_;
    bool complete_ = false;
};

class Mesh;

// A mesh's vertex array: interleaved position, normal, colour, texture coordinates; 32-bit indices.
// Attributes from 4 on are the drawer's per-instance ones, enabled once by whoever first draws it.
class GlMesh final : public GlResource {
public:
    GlMesh(std::shared_ptr<GlGarbage> garbage, const Mesh& mesh);

    GLuint vertexArray() const { return names_.vertexArray; }
    GLsizei indexCount() const { return indexCount_; }
    // Every vertex colour is visibly opaque (alpha above 0.002), so no pixel of it can be clear
    // for the vertices' sake.
    bool opaqueVertices() const { return opaqueVertices_; }

    bool instanceAttributesEnabled = false;

private:
    GLsizei indexCount_ = 0;
    bool opaqueVertices_ = true;
};

} // namespace hf
