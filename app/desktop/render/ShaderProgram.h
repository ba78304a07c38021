// A linked vertex + fragment shader pair; compile and link errors are thrown with the log.
// Sources come without a version line: each is given the one of the context current now,
// `#version 300 es` on OpenGL ES (a browser's WebGL 2) and `#version 330 core` on the
// desktop, so they are written in what both languages have.
#pragma once

#include <GL/glcorearb.h>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace desktop {

class ShaderProgram {
public:
    ShaderProgram(const char* vertex_source, const char* fragment_source);
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    static const char* version_line();

    void use() const { glUseProgram(program_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void set(GLint at, const glm::mat4& m) const;
    void set(GLint at, const glm::vec4& v) const;
    void set(GLint at, const glm::vec3& v) const;
    void set(GLint at, const glm::vec2& v) const;
    void set(GLint at, float v) const;
    void set(GLint at, int v) const;
    void set(GLint at, const std::vector<glm::vec3>& v) const;

private:
    GLuint program_ = 0;
};

} // namespace desktop
