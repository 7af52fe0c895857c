// FlatBatch: coloured, textured triangles in screen pixels (y down from the top-left), gathered
// and drawn in as few calls as the texture changes allow, in the order they were added — the
// interface, glyphs, full-view overlays and the debug overlay all go through it. Blending is
// straight alpha; depth and culling are off while it draws.
#pragma once

#include "platform/core/math.h"
#include "platform/desktop/render/detail/shader_program.h"
#include "platform/ui/rect.h"

#include <glm/vec2.hpp>

#include <vector>

namespace hf {

struct FlatVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

// Texture coordinates of a quad: (u0, v0) at its top-left corner, (u1, v1) at its bottom-right.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class FlatBatch {
public:
    explicit FlatBatch(Log& log);
    ~FlatBatch();
    FlatBatch(const FlatBatch&) = delete;
    FlatBatch& operator=(const FlatBatch&) = delete;

    // Starts drawing into the bound framebuffer's current viewport, `viewSize` pixels.
    void begin(glm::ivec2 viewSize);
    // The texture (and sampler) of what is added next; `coverage`: its red channel is alpha.
    void setTexture(GLuint texture, GLuint sampler, bool coverage = false);
    void quad(const Rect& rect, const UvRect& uv, Color color);
    void triangle(const FlatVertex& a, const FlatVertex& b, const FlatVertex& c);
    // Draws what was added; also done on a texture change and at end().
    void flush();
    void end();

private:
    ShaderProgram program_;
    GLint viewSizeUniform_ = -1;
    GLint coverageUniform_ = -1;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    std::vector<FlatVertex> vertices_;
    GLuint texture_ = 0;
    GLuint sampler_ = 0;
    bool coverage_ = false;
};

} // namespace hf
