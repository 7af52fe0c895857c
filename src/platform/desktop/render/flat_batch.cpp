/*
 * Gathers coloured, textured triangles into one vertex list and draws them together until the
 * texture settings change. A caller goes begin(), then setTexture() ahead of the shapes that use
 * it, then end(). A change of texture, sampler or coverage flag flushes what is waiting, so shapes
 * reach the framebuffer in the order they were added.
 */
#include "platform/desktop/render/detail/flat_batch.h"

#include "platform/desktop/render/detail/shader_sources.h"

#include <cstddef>

namespace hf {

FlatBatch::FlatBatch(Log& log) : program_("flat", kFlatVertexShader, kFlatFragmentShader, log) {
    viewSizeUniform_ = program_.uniform("uViewSize");
    coverageUniform_ = program_.uniform("uCoverage");
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(FlatVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(FlatVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(FlatVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(FlatVertex, color)));
    glBindVertexArray(0);
}

FlatBatch::~FlatBatch() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void FlatBatch::begin(glm::ivec2 viewSize) {
    vertices_.clear();
    // No real texture is named 0, so the first setTexture() of a pass takes effect even if it asks
    // for the last pass's texture again.
    texture_ = 0;
    // end() does not put the depth, culling and blend state back, so whatever draws next must set
    // its own.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 ×
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform2f(viewSizeUniform_, float(viewSize.x > 0 ? viewSize.x : 1),
                float(viewSize.y > 0 ? viewSize.y : 1));
    glActiveTexture(GL_TEXTURE0);
}

void FlatBatch::setTexture(GLuint texture, GLuint sampler, bool coverage) {
    if (texture == texture_ && sampler == sampler_ && coverage == coverage_) return;
    flush();
    texture_ = texture;
    sampler_ = sampler;
    coverage_ = coverage;
}

void FlatBatch::quad(const Rect& r, const UvRect& uv, Color color) {
    const FlatVertex a{{r.x, r.y}, {uv.u0, uv.v0}, color};
    const FlatVertex b{{r.x + r.width, r.y}, {uv.u1, uv.v0}, color};
    const FlatVertex c{{r.x + r.width, r.y + r.height}, {uv.u1, uv.v1}, color};
    const FlatVertex d{{r.x, r.y + r.height}, {uv.u0, uv.v1}, color};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void FlatBatch::triangle(const FlatVertex& a, const FlatVertex& b, const FlatVertex& c) {
    vertices_.insert(vertices_.end(), {a, b, c});
}

void FlatBatch::flush() {
    if (vertices_.empty() || !program_.valid()) {
        vertices_.clear();
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindSampler(0, sampler_);
    glUniform1i(coverageUniform_, coverage_ ? 1 : 0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(FlatVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

void FlatBatch::end() {
    flush();
    // A bound sampler overrides a texture's own filter and wrap settings, so unit 0 is released
    // for later draws that rely on those.
    glBindSampler(0, 0);
}

} // namespace hf
