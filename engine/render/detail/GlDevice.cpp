/*
 * Keeps the process's single device in a static slot and draws whole frames with it. Attaching
 * checks the context's version, builds the shader passes and only then fills the slot, which tells
 * callers whether drawing is possible. A frame draws the cameras with target textures, then one
 * camera or the sky into the window's framebuffer, then the overlay canvases, adding up one set of
 * statistics on the way. The GL context must be current throughout, for detaching too, since
 * destroying the device deletes GL objects.
 */
#include "engine/render/detail/GlDevice.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Palette.h"

namespace engine {

namespace {

constexpr int kMinDesktopVersion = 33;
constexpr int kMinEsVersion = 30;
// How the renderers that draw on the CPU name themselves in GL_RENDERER.
constexpr const char* kSoftwareRenderers[] = {"llvmpipe", "softpipe", "swrast", "Software",
                                              "GDI Generic"};
// Without a light in the scene: from above, a little from the front and the left.
const Vec3 kDefaultLightDirection = math::Normalized(Vec3(0.35f, -1.0f, 0.45f));

std::unique_ptr<GlDevice>& Slot() {
    static std::unique_ptr<GlDevice> device;
    return device;
}

Vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// The depth mask also governs glClear: had an earlier pass left depth writes off, the old depths
// would survive and hide the new picture.
void Clear(const Color& color) {
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

bool GraphicsContext::Attach(std::string& error) {
    // A second call keeps the device already built and leaves `error` alone.
    if (Slot())
        return true;
    const bool desktop = epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
    // Versions are major * 10 + minor, so a desktop context of 3.2 gives 32, fails against 33 and
    // is reported as "3.2".
    if (version < (desktop ? kMinDesktopVersion : kMinEsVersion)) {
        error = std::string(desktop ? "OpenGL 3.3" : "OpenGL ES 3.0") +
                " or later is needed; the context offers " + std::to_string(version / 10) + "." +
                std::to_string(version % 10);
        return false;
    }
    // Held locally until every pass is built, so a failure destroys the partial device and the
    // slot stays empty.
    auto device = std::make_unique<GlDevice>();
    if (!device->Build(error))
        return false;
    Slot() = std::move(device);
    return true;
}

void GraphicsContext::Detach() {
    Slot().reset();
}

bool GraphicsContext::Attached() {
    return Slot() != nullptr;
}

bool GraphicsContext::SoftwareRenderer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null when it fails, for instance with no current context.
    if (!renderer)
        return false;
    const std::string name(renderer);
    for (const char* software : kSoftwareRenderers) {
        if (name.find(software) != std::string::npos)
            return true;
    }
    return false;
}

GlDevice* GlDevice::Current() {
    return Slot().get();
}

bool GlDevice::Build(std::string& error) {
    if (!_meshPass.Build(error) || !_particlePass.Build(error) || !_trailPass.Build(error) ||
        !_uiPass.Build(error)) {
        error = "Cannot build the shaders: " + error;
        return false;
    }
    return true;
}

RenderStats GlDevice::DrawFrame() {
    RenderStats stats;
    // Before any drawing, so copies of meshes dropped since the last frame are freed first.
    _meshes.Sweep();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Our world is left-handed (+Z away from the viewer), so front faces wind clockwise on screen.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);

    _uiPass.BeginFrame();
    const Camera* main = Camera::Main();
    const Camera* screenCamera = nullptr;
    for (const Camera* camera : Camera::AllCameras()) {
        const auto& target = camera->TargetTexture();
        if (!target) {
            // The first camera without a target is taken, and the main camera replaces it whenever
            // it turns up. With A, main, B in the list, A is taken, main replaces it and B is
            // passed over; if main draws into a texture, A keeps the screen.
            if (!screenCamera || camera == main)
                screenCamera = camera;
        } else if (target->IsCreated() && _targets.Bind(*target)) {
            const Vec2 size(target->Width(), target->Height());
            DrawCamera(*camera, size, stats);
        }
    }
    // The loop may have left a target's framebuffer bound; without this the screen's picture would
    // land in that texture.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (screenCamera) {
        DrawCamera(*screenCamera, Vec2(Screen::Width(), Screen::Height()), stats);
    } else {
        glViewport(0, 0, Screen::Width(), Screen::Height());
        Clear(palette::kSky);
    }
    _uiPass.DrawOverlays(Screen::Width(), Screen::Height(), stats);
    return stats;
}

void GlDevice::DrawCamera(const Camera& camera, Vec2 size, RenderStats& stats) {
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    Clear(camera.BackgroundColor());

    const Transform& t = camera.GetTransform();
    FrameView view;
    // The view matrix applies first, taking world space to camera space, then the projection.
    view.viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    view.cameraPosition = t.Position();
    view.cameraRight = t.Right();
    view.cameraUp = t.Up();
    view.cameraForward = t.Forward();
    view.viewport = size;
    if (const DirectionalLight* light = DirectionalLight::Main()) {
        view.lightDirection = light->Direction();
        view.lightColor = Rgb(light->LightColor()) * light->Intensity();
        view.ambient = Rgb(light->Ambient());
    } else {
        view.lightDirection = kDefaultLightDirection;
        view.lightColor = Rgb(palette::kKeyLight);
        view.ambient = Rgb(palette::kAmbient);
    }

    _meshPass.Draw(view, _meshes, _textures, stats);
    _uiPass.DrawWorldCanvases(view, stats);
    _trailPass.Draw(view, Time::Seconds(), stats);
    _particlePass.Draw(view, stats);
    ++stats.cameras;
}

Image GlDevice::ReadScreen() {
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The read buffer is state of the bound framebuffer, so this follows the bind. The back buffer
    // holds the finished frame only until it is presented.
    glReadBuffer(GL_BACK);
    Image image = GlTargets::ReadBound(Screen::Width(), Screen::Height());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

}  // namespace engine
