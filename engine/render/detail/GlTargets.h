#pragma once
// Engine-private: the framebuffers behind render textures, keyed by RenderTexture::Id, and
// pixel read-back.
#include <epoxy/gl.h>

#include <optional>
#include <unordered_map>

#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class GlTargets {
public:
    GlTargets() = default;
    ~GlTargets();
    GlTargets(const GlTargets&) = delete;
    GlTargets& operator=(const GlTargets&) = delete;

    // Binds the texture's framebuffer, made (or remade at a new size) as needed. False when the
    // driver cannot make it.
    bool Bind(const RenderTexture& texture);
    // Null when nothing has been drawn into the texture at its current size.
    std::optional<Image> Read(const RenderTexture& texture);
    void Release(uint64_t id);

    // The bound read framebuffer's lower-left `width` x `height`, turned top row first.
    static Image ReadBound(int width, int height);

private:
    struct Target {
        GLuint framebuffer = 0;
        GLuint color = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
    };
    std::unordered_map<uint64_t, Target> _targets;

    static void Free(Target& target);
    static bool Make(Target& target, int width, int height);
};

}  // namespace engine
