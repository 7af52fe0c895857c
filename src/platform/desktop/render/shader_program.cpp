/*
 * Builds an OpenGL program from a vertex and a fragment source, logging the driver's message if a
 * step fails. Failure throws nothing: program_ stays 0, which callers have to check before
 * drawing. Building and destroying both need the context current.
 */
#include "platform/desktop/render/detail/shader_program.h"

#include "platform/core/log.h"

#include <vector>

namespace hf {

namespace {

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // An empty log may report length 0; one zero byte keeps the buffer valid and the result an
    // empty string.
    std::vector<char> text(std::size_t(length > 0 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    else
        glGetShaderInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    std::string s(text.data());
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

// Returns 0 after logging a failure, with the shader object already deleted.
GLuint compile(GLenum kind, std::string_view source, std::string_view name, Log& log) {
    const std::string full = std::string(glslPreamble()) + std::string(source);
    const char* text = full.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    log.write("RENDER: the " + std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
              " shader of \"" + std::string(name) +
              "\" does not compile: " + infoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

} // namespace

// GLSL wants #version ahead of everything else, so it is put on here and the sources, and the
// defines in front of them, must not bring their own.
std::string_view glslPreamble() { return "#version 330 core\n"; }

ShaderProgram::ShaderProgram(std::string_view name,
                             std::string_view vertexSource,
                             std::string_view fragmentSource,
                             Log& log) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name, log);
    // Both are compiled before either is checked, so one run logs the errors of both.
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name, log);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion and goes with the program, so nothing is left
    // to free later.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        log.write("RENDER: the shader \"" + std::string(name) +
                  "\" does not link: " + infoLog(program_, true));
        glDeleteProgram(program_);
        // Back to 0, so the destructor does not delete the name twice.
        program_ = 0;
    }
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

} // namespace hf
