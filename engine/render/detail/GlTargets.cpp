/*
 * Keeps one framebuffer with a colour texture and a depth buffer per render texture id, and copies
 * pixels back to the CPU. Bind makes the target on first use and replaces it when the size
 * changes; Read returns pixels only if the stored size still matches. Free and Make are the only
 * places where the OpenGL objects of a target are deleted and created.
 */
#include "engine/render/detail/GlTargets.h"

#include <algorithm>
#include <cstring>

namespace engine {

GlTargets::~GlTargets() {
    for (auto& [id, target] : _targets)
        Free(target);
}

// OpenGL ignores the name zero when deleting, so this also suits a target that was only partly
// made. Clearing the struct marks it as not made, which is what Bind tests.
void GlTargets::Free(Target& target) {
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.color);
    glDeleteRenderbuffers(1, &target.depth);
    target = {};
}

// Leaves the new framebuffer bound, which Bind relies on when it returns straight after a
// successful Make. On failure the objects stay in the target for the caller to free.
bool GlTargets::Make(Target& target, int width, int height) {
    target.width = width;
    target.height = height;
    glGenTextures(1, &target.color);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level and the default minifying filter expects mipmaps, so without
    // this it would be incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool GlTargets::Bind(const RenderTexture& texture) {
    // A new id gets an empty entry whose framebuffer is zero, so it falls through to Make.
    Target& target = _targets[texture.Id()];
    if (target.framebuffer && target.width == texture.Width() &&
        target.height == texture.Height()) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        return true;
    }
    if (target.framebuffer)
        Free(target);
    if (Make(target, texture.Width(), texture.Height()))
        return true;
    Free(target);
    // Drops the entry so that Read finds nothing and the next Bind tries again from the start.
    _targets.erase(texture.Id());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
}

std::optional<Image> GlTargets::Read(const RenderTexture& texture) {
    auto found = _targets.find(texture.Id());
    if (found == _targets.end())
        return std::nullopt;
    const Target& target = found->second;
    if (target.width != texture.Width() || target.height != texture.Height())
        return std::nullopt;
    // Only the read binding is changed and put back, so a read in the middle of drawing does not
    // redirect the draw framebuffer.
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    Image image = ReadBound(target.width, target.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

void GlTargets::Release(uint64_t id) {
    auto found = _targets.find(id);
    if (found == _targets.end())
        return;
    Free(found->second);
    _targets.erase(found);
}

Image GlTargets::ReadBound(int width, int height) {
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    // Rows are written without padding, matching the width * height * 4 bytes reserved above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // OpenGL hands rows bottom-up; pictures and PNG files go top-down.
    size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from both ends towards the middle. With height 5, rows 0 and 4 swap, then 1 and
    // 3, and row 2 stays where it is.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = image.rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* bottom = image.rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return image;
}

}  // namespace engine
