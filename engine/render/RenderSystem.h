#pragma once
// The render module: cameras, a directional light, mesh renderers with toon materials and
// property blocks, CPU particle systems, trails, render textures and PNG files.
//
// How to use: put a Camera (tagged "MainCamera") and a DirectionalLight in the scene, and
// MeshRenderers on the objects; effects get a ParticleSystem or a TrailRenderer. The render
// system needs no calls: every frame it simulates particles and records trails after the
// updates (headless too), and in phase 7 draws every camera when the window has attached a
// graphics context: render-texture cameras first, then the screen through the main camera (the
// sky colour alone without one), world-space canvases inside each camera's 3D frame and the
// overlay canvases over the finished screen. Headless, every type keeps
// its state and nothing is drawn. Renderers sharing a mesh and a texture are drawn in one
// instanced call.
#include "engine/core/Runtime.h"
#include "engine/render/Image.h"

namespace engine {

struct RenderStats {
    int cameras = 0;    // cameras drawn
    int drawCalls = 0;  // mesh batches, outline batches, particle systems and trails
    int instances = 0;  // mesh renderers drawn (outlines not counted)
    int outlines = 0;   // mesh renderers drawn with an outline
    int triangles = 0;  // of the mesh renderers drawn (outlines not counted)
    int particles = 0;
};

class RenderSystem final : public System {
public:
    // Runs after navigation, routines and tweens in each frame hook.
    static constexpr int kOrder = 1000;

    RenderSystem();
    int Order() const override { return kOrder; }
    void AfterUpdate() override;
    void Render() override;

    static bool HasContext();
    // The screen as drawn this frame, top row first: call after the frame and before the window
    // presents it. Empty without a graphics context.
    static Image Screenshot();
    // What the last drawn frame cost; zeros headless.
    static RenderStats LastFrameStats();
};

}  // namespace engine
