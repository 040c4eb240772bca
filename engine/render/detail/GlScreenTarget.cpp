/*
 * Keeps one offscreen framebuffer, with colour and depth renderbuffers, for a scene drawn at a
 * different size from the window. ScaledSize chooses the size, Bind makes or reuses the
 * framebuffer and leaves it bound for drawing, and Present copies the result to the window. The
 * size is stored only once the framebuffer is complete, so a failed attempt is never reused.
 */
#include "engine/render/detail/GlScreenTarget.h"

#include <algorithm>
#include <cmath>

namespace engine {

GlScreenTarget::~GlScreenTarget() {
    Free();
}

// GL ignores the name 0 in these deletes, so this also works before anything was made.
void GlScreenTarget::Free() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
    _framebuffer = _color = _depth = 0;
    _width = _height = 0;
}

void GlScreenTarget::ScaledSize(int width, int height, int pixelBudget, int& outWidth,
                                int& outHeight) {
    const double pixels = static_cast<double>(width) * height;
    // Each side shrinks by the square root of the area ratio: 1920 x 1080 with a budget of 518400
    // gives sqrt(0.25) = 0.5, so 960 x 540.
    const double scale = pixels > pixelBudget ? std::sqrt(pixelBudget / pixels) : 1.0;
    outWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
    outHeight = std::max(1, static_cast<int>(std::lround(height * scale)));
}

bool GlScreenTarget::Bind(int width, int height) {
    if (_framebuffer && _width == width && _height == height) {
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        return true;
    }
    Free();
    glGenRenderbuffers(1, &_color);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        _width = width;
        _height = height;
        return true;
    }
    Free();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
}

void GlScreenTarget::Present(int screenWidth, int screenHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Colour only: GL rejects linear filtering when depth is part of the blit.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
