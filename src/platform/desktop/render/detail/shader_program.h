// ShaderProgram: a vertex and a fragment shader linked together. Sources are written without a
// version line; the program puts the desktop one (GLSL 3.30 core) in front, and an OpenGL ES 3.0
// build would put "#version 300 es\nprecision highp float;\n" there instead — nothing else in
// the sources differs (checked against Mesa's GLSL ES 3.00 compiler). Compile and link errors go to
// the log as "RENDER: ..." lines; a program that failed is not valid() and draws nothing.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace hf {

class Log;

// The line (or lines) every shader source starts with on this platform.
std::string_view glslPreamble();

class ShaderProgram {
public:
    ShaderProgram(std::string_view name,
                  std::string_view vertexSource,
                  std::string_view fragmentSource,
                  Log& log);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return program_ != 0; }
    GLuint id() const { return program_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

} // namespace hf
