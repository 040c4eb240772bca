#pragma once
// Engine-private: the procedural textures on the GPU, made on first use by name.
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GlTextures {
public:
    GlTextures() = default;
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // An unknown name gives the white texture.
    GLuint Get(std::string_view name);
    // The name draws as plain white (so shading can skip the texture).
    static bool IsWhite(std::string_view name);

private:
    std::unordered_map<std::string, GLuint> _textures;
};

}  // namespace engine
