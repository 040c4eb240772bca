/*
 * Makes each procedural texture the first time its name is asked for and hands out the same GL id
 * afterwards. The ids belong to this object, and its destructor deletes them.
 */
#include "engine/render/detail/GlTextures.h"

#include "engine/render/ProceduralTexture.h"
#include "engine/render/detail/MipChain.h"

namespace engine {

GlTextures::~GlTextures() {
    for (auto& [name, id] : _textures)
        glDeleteTextures(1, &id);
}

GLuint GlTextures::Get(std::string_view name) {
    // All unknown names share the "white" key, so they end up on one texture instead of one each.
    std::string key = ProceduralTexture::IsKnown(name) ? std::string(name) : "white";
    auto found = _textures.find(key);
    if (found != _textures.end())
        return found->second;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLint level = 0;
    // The mipmapped minifying filter below needs every level down to 1 x 1, or GL treats the
    // texture as incomplete.
    for (const Image& pixels : MipChain(ProceduralTexture::Pixels(key))) {
        glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels.rgba.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    _textures.emplace(key, id);
    return id;
}

}  // namespace engine
