/*
 * Turns a vertex and a fragment source into one linked program and sets its uniforms by name.
 * Build stores the program's id, which Use, the setters and the destructor then work on. The
 * setters write to whichever program is current, so Use has to come before them, and a GL context
 * must be current throughout.
 */
#include "platform/window/GlProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

namespace Platform {

namespace {

// Returns 0 with the log in `error` after deleting the failed shader; otherwise the caller owns
// the shader.
GLuint Compile(GLenum kind, const char* source, std::string& error)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}

GlProgram::~GlProgram()
{
    if (m_program != 0) {
        glDeleteProgram(m_program);
    }
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error)
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) {
        return false;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        // The vertex shader has compiled by now and nothing else holds its id.
        glDeleteShader(vertex);
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    glLinkProgram(m_program);
    // Attached shaders are merely flagged here; GL frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(m_program, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        // The id stays in m_program, so the destructor still deletes the program.
        return false;
    }
    return true;
}

void GlProgram::Use() const
{
    glUseProgram(m_program);
}

void GlProgram::Set(const char* name, int32_t value) const
{
    // An unknown name gives location -1, which glUniform calls silently ignore.
    glUniform1i(glGetUniformLocation(m_program, name), value);
}

void GlProgram::Set(const char* name, float value) const
{
    glUniform1f(glGetUniformLocation(m_program, name), value);
}

void GlProgram::Set(const char* name, const glm::vec2& value) const
{
    glUniform2fv(glGetUniformLocation(m_program, name), 1, glm::value_ptr(value));
}

void GlProgram::Set(const char* name, const glm::vec3& value) const
{
    glUniform3fv(glGetUniformLocation(m_program, name), 1, glm::value_ptr(value));
}

void GlProgram::Set(const char* name, const glm::vec4& value) const
{
    glUniform4fv(glGetUniformLocation(m_program, name), 1, glm::value_ptr(value));
}

void GlProgram::Set(const char* name, const glm::mat4& value) const
{
    glUniformMatrix4fv(glGetUniformLocation(m_program, name), 1, GL_FALSE, glm::value_ptr(value));
}

}
