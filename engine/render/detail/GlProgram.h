#pragma once
// Engine-private: one linked GLSL program and its uniforms.
#include <epoxy/gl.h>

#include <string>

#include "engine/core/Math.h"

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's or linker's message, prefixed by `name`.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource,
               std::string& error);
    void Use() const { glUseProgram(_id); }

    // The program must be in use.
    void Set(const char* uniform, const Mat4& value) const;
    void Set(const char* uniform, const Vec3& value) const;
    void Set(const char* uniform, const Vec2& value) const;
    void Set(const char* uniform, int value) const;

private:
    GLuint _id = 0;
};

}  // namespace engine
