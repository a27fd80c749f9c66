#pragma once

#include <cstdint>
#include <string>

#include <glm/mat4x4.hpp>

namespace Platform {

// One linked shader program; uniforms are looked up by name at each set, which is cheap enough for
// the few dozen draws of a frame here.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with `error` set on a compile or link failure.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;
    uint32_t Id() const { return m_program; }

    void Set(const char* name, int32_t value) const;
    void Set(const char* name, float value) const;
    void Set(const char* name, const glm::vec2& value) const;
    void Set(const char* name, const glm::vec3& value) const;
    void Set(const char* name, const glm::vec4& value) const;
    void Set(const char* name, const glm::mat4& value) const;

private:
    uint32_t m_program = 0;
};

}
