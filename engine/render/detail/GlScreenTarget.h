#pragma once
// Engine-private: where the screen camera draws when the GPU cannot afford a pixel of the 3D
// scene for every pixel of the window (a renderer drawing on the CPU). The scene is drawn into
// a smaller framebuffer and stretched onto the window before the overlays, which stay sharp.
#include <epoxy/gl.h>

namespace engine {

class GlScreenTarget {
public:
    GlScreenTarget() = default;
    ~GlScreenTarget();
    GlScreenTarget(const GlScreenTarget&) = delete;
    GlScreenTarget& operator=(const GlScreenTarget&) = delete;

    // The size the scene is drawn at for a window of `width` x `height` pixels: at most
    // `pixelBudget` pixels, same aspect.
    static void ScaledSize(int width, int height, int pixelBudget, int& outWidth, int& outHeight);

    // Binds a framebuffer of the given size, made (or remade) as needed. False when the driver
    // cannot make it; the window's framebuffer is bound then.
    bool Bind(int width, int height);
    // Stretches what was drawn onto the whole window's framebuffer and binds that.
    void Present(int screenWidth, int screenHeight) const;

private:
    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
    int _width = 0;
    int _height = 0;

    void Free();
};

}  // namespace engine
