/*
 * Builds a GL program from two sources and sends uniform values to it. A GL context must be
 * current from construction to destruction. The set overloads write to whichever program is bound,
 * so use must be called first; GL ignores the location -1, which uniform gives for a name that is
 * not active.
 */
#include "app/desktop/render/ShaderProgram.h"

#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <vector>

namespace desktop {
namespace {

GLuint compile(GLenum kind, const char* source) {
    const GLuint s = glCreateShader(kind);
    // GL joins the two strings, which puts the version line first, as GLSL requires, without
    // copying the source.
    const char* parts[2] = {ShaderProgram::version_line(), source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so data() is a terminated string even when the log is empty.
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetShaderInfoLog(s, length, nullptr, log.data());
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader does not compile: ") + log.data());
    }
    return s;
}

} // namespace

const char* ShaderProgram::version_line() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const bool es = version && std::strncmp(version, "OpenGL ES", 9) == 0;
    return es ? "#version 300 es\n" : "#version 330 core\n";
}

ShaderProgram::ShaderProgram(const char* vertex_source, const char* fragment_source) {
    const GLuint v = compile(GL_VERTEX_SHADER, vertex_source);
    const GLuint f = compile(GL_FRAGMENT_SHADER, fragment_source);
    program_ = glCreateProgram();
    glAttachShader(program_, v);
    glAttachShader(program_, f);
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        // A constructor that throws never reaches the destructor, so the program is deleted here.
        glDeleteProgram(program_);
        throw std::runtime_error(std::string("shaders do not link: ") + log);
    }
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program_);
}

void ShaderProgram::set(GLint at, const glm::mat4& m) const {
    glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::set(GLint at, const glm::vec4& v) const {
    glUniform4fv(at, 1, glm::value_ptr(v));
}
void ShaderProgram::set(GLint at, const glm::vec3& v) const {
    glUniform3fv(at, 1, glm::value_ptr(v));
}
void ShaderProgram::set(GLint at, const glm::vec2& v) const {
    glUniform2fv(at, 1, glm::value_ptr(v));
}
void ShaderProgram::set(GLint at, float v) const {
    glUniform1f(at, v);
}

void ShaderProgram::set(GLint at, int v) const {
    glUniform1i(at, v);
}

void ShaderProgram::set(GLint at, const std::vector<glm::vec3>& v) const {
    // A vec3 is three packed floats, so the vector goes up as one array. An empty one leaves the
    // uniform's old values.
    if (!v.empty()) glUniform3fv(at, static_cast<GLsizei>(v.size()), &v[0].x);
}

} // namespace desktop
