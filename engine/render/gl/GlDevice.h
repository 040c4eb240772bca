#pragma once
// Engine-private: everything the renderer keeps on the GPU for one attached context, and the
// drawing of a frame. Exists only between GraphicsContext::Attach and Detach.
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlMeshPass.h"
#include "engine/render/gl/GlParticlePass.h"
#include "engine/render/gl/GlTargets.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/GlTrailPass.h"

namespace engine {

class Camera;

class GlDevice {
public:
    // Null without an attached context.
    static GlDevice* Current();

    // Draws every enabled camera: those with a target texture first, then the screen.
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

    bool Build(std::string& error);
    void DrawCamera(const Camera& camera, int width, int height, RenderStats& stats);
};

}  // namespace engine
