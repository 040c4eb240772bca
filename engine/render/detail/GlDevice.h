#pragma once
// Engine-private: everything the renderer keeps on the GPU for one attached context, and the
// drawing of a frame. Exists only between GraphicsContext::Attach and Detach.
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/detail/GlMeshCache.h"
#include "engine/render/detail/GlMeshPass.h"
#include "engine/render/detail/GlParticlePass.h"
#include "engine/render/detail/GlTargets.h"
#include "engine/render/detail/GlTextures.h"
#include "engine/render/detail/GlTrailPass.h"
#include "engine/render/detail/GlUiPass.h"

namespace engine {

class Camera;

class GlDevice {
public:
    // Null without an attached context.
    static GlDevice* Current();

    // Draws every enabled camera with a target texture, then the screen: the main camera (or,
    // without one, another camera drawing to the screen; or just the sky colour), then the
    // overlay canvases over it.
    RenderStats DrawFrame();
    Image ReadScreen();
    std::optional<Image> ReadTarget(const RenderTexture& texture) { return _targets.Read(texture); }
    void ReleaseTarget(uint64_t id) { _targets.Release(id); }

private:
    friend class GraphicsContext;

    GlMeshCache _meshes;
    GlTextures _textures;
    GlTargets _targets;
    GlMeshPass _meshPass;
    GlParticlePass _particlePass;
    GlTrailPass _trailPass;
    GlUiPass _uiPass;

    bool Build(std::string& error);
    // Draws into the bound framebuffer's lower-left `size` pixels.
    void DrawCamera(const Camera& camera, Vec2 size, RenderStats& stats);
};

}  // namespace engine
