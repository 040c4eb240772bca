/*
 * Drives the per-frame work of rendering: AfterUpdate simulates particles and records trails with
 * or without a graphics context, and Render hands drawing to the current device and keeps its
 * stats.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/detail/GlDevice.h"

namespace engine {

namespace {

RenderStats gLastStats;

// The initialiser runs for its side effect, registering a factory for this system during static
// initialisation.
const bool kRegistered =
    SystemRegistry::Add([] { return std::unique_ptr<System>(std::make_unique<RenderSystem>()); });

}  // namespace

RenderSystem::RenderSystem() {
    Material::ClearShared();
    gLastStats = {};
}

void RenderSystem::AfterUpdate() {
    float delta = Time::DeltaTime();
    for (ParticleSystem* system : ParticleSystem::Live())
        system->Simulate(delta);
    double now = Time::Seconds();
    for (TrailRenderer* trail : TrailRenderer::Live())
        trail->Record(now);
}

void RenderSystem::Render() {
    // Without a device the stats keep their last value, which is the constructor's zeros if
    // nothing has been drawn since.
    if (GlDevice* device = GlDevice::Current())
        gLastStats = device->DrawFrame();
}

bool RenderSystem::HasContext() {
    return GlDevice::Current() != nullptr;
}

Image RenderSystem::Screenshot() {
    GlDevice* device = GlDevice::Current();
    return device ? device->ReadScreen() : Image{};
}

RenderStats RenderSystem::LastFrameStats() {
    return gLastStats;
}

}  // namespace engine
