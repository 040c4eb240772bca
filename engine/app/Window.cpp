#include "engine/app/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "engine/app/detail/RendererHint.h"
#include "engine/app/detail/SdlEvents.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/GraphicsContext.h"

namespace engine {

namespace {

constexpr int kDepthBits = 24;
// SDL's drivers that draw where nobody sees: picked on their own, they leave the game running
// unseen.
constexpr std::string_view kUnseenDrivers[] = {"offscreen", "dummy"};

// Shared by every Window object. Set as Open's last step and cleared by Close, so a failed Open
// leaves it false.
bool gWindowOpen = false;

struct ContextVersion {
    GlProfile profile;
    int major;
    int minor;
    int sdlProfile;
    const char* name;
};
constexpr ContextVersion kCore{GlProfile::Core, 3, 3, SDL_GL_CONTEXT_PROFILE_CORE,
                               "OpenGL 3.3 core"};
constexpr ContextVersion kEs{GlProfile::Es, 3, 0, SDL_GL_CONTEXT_PROFILE_ES, "OpenGL ES 3.0"};

void RequestContext(const ContextVersion& version, int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, version.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, version.minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, version.sdlProfile);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

// False with a message when SDL found no screen to show a window on.
bool InitVideo(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("Cannot open a window: ") + SDL_GetError();
        return false;
    }
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen)
        return true;  // the user's own choice stands, unseen or not
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    for (std::string_view unseen : kUnseenDrivers) {
        if (driver == unseen) {
            // Balances the successful init above, since Open returns at once when this fails.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            error = "Cannot open a window: no display to show it on";
            return false;
        }
    }
    return true;
}

bool FillsTheScreen(const WindowSettings& settings) {
    if (settings.fullscreen)
        return *settings.fullscreen;
    SDL_DisplayMode mode{};
    return SDL_GetDesktopDisplayMode(0, &mode) == 0 && WindowSettings::PhoneDisplay(mode.w, mode.h);
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SdlEvents events;
    ContextVersion version = kCore;
    int samples = 0;
    bool vsync = false;

    // Shown only once it is known to stay, so a window made again does not flash.
    bool Create(const WindowSettings& settings, int wantedSamples) {
        RequestContext(version, wantedSamples);
        Uint32 flags =
            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
        if (FillsTheScreen(settings))
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
        if (window)
            context = SDL_GL_CreateContext(window);
        if (context) {
            // What the display granted, which may differ from what was asked.
            if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples) != 0)
                samples = wantedSamples;
            return true;
        }
        if (window)
            SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }

    // Multisampling smooths the low-poly edges; not every display offers it. The default
    // leaves it off where the renderer draws on the CPU, where a multisampled window also takes
    // a quarter of a second to make: without a hint that the renderer draws on the GPU the
    // window is made without it first, and made again with it once the renderer is known.
    bool CreateWithSamples(const WindowSettings& settings) {
        const int wanted = settings.samples.value_or(WindowSettings::kDefaultSamples);
        const bool mayBeSoftware =
            !settings.samples && renderer_hint::Software(settings.hintFolder).value_or(true);
        const int first = mayBeSoftware ? 0 : wanted;
        if (!((first > 0 && Create(settings, first)) || Create(settings, 0)))
            return false;
        if (settings.samples)
            return true;
        const bool software = GraphicsContext::SoftwareRenderer();
        renderer_hint::Remember(settings.hintFolder, software);
        if (software && samples > 0)
            return CreateAgain(settings, 0);
        if (!software && mayBeSoftware && wanted > 0)
            return CreateAgain(settings, wanted) || Create(settings, 0);
        return true;
    }

    bool CreateAgain(const WindowSettings& settings, int wantedSamples) {
        DestroyWindow();
        return Create(settings, wantedSamples);
    }

    // A window whose context draws with the renderer attached; false with a message otherwise,
    // and nothing stays open.
    bool OpenWith(const WindowSettings& settings, const ContextVersion& wanted,
                  std::string& error) {
        version = wanted;
        if (!CreateWithSamples(settings)) {
            error = std::string("Cannot create an ") + version.name + " window: " + SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        if (!GraphicsContext::Attach(error)) {
            Destroy();
            return false;
        }
        return true;
    }

    // Core, or ES where the display offers no core context (a phone's GPU).
    bool OpenProfile(const WindowSettings& settings, std::string& error) {
        if (settings.gl == GlProfile::Core)
            return OpenWith(settings, kCore, error);
        if (settings.gl == GlProfile::Es)
            return OpenWith(settings, kEs, error);
        std::string coreError;
        if (OpenWith(settings, kCore, coreError)) {
            Log::Info(std::string("GL: ") + kCore.name);
            return true;
        }
        if (!OpenWith(settings, kEs, error)) {
            error = coreError + "; " + error;
            return false;
        }
        Log::Info(std::string("GL: ") + kEs.name + " (" + coreError + ")");
        return true;
    }

    void SetVsync(bool wanted) {
        vsync = wanted && SDL_GL_SetSwapInterval(1) == 0;
        if (!wanted)
            SDL_GL_SetSwapInterval(0);
        else if (!vsync)
            Log::Info(std::string("No vsync: ") + SDL_GetError());
    }

    // SDL reports events in points and draws in pixels: a 540 x 960 window on a display of scale 2
    // gives 1080 x 1920. SdlEvents needs both to convert positions, Screen only the pixels.
    void ReadSizes() {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &pw, &ph);
        events.SetSizes(Vec2(w, h), Vec2(pw, ph));
        Screen::SetSize(pw, ph);
    }

    void Destroy() {
        // The renderer frees its GPU objects while the context still exists.
        if (context)
            GraphicsContext::Detach();
        DestroyWindow();
    }

    // Frees SDL's objects without telling the renderer, which is why KeepSamplesOrCreateAgain can
    // use it before Attach. The context goes before its window, and both pointers return to null
    // so that Create can run again.
    void DestroyWindow() {
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
    }
};

Window::Window() = default;

Window::~Window() {
    Close();
}

bool Window::IsOpen() const {
    return _impl != nullptr;
}

bool Window::Open(const WindowSettings& settings, std::string& error) {
    if (gWindowOpen) {
        error = "A window is already open";
        return false;
    }
    if (!InitVideo(error))
        return false;
    auto impl = std::make_unique<Impl>();
    if (!impl->OpenProfile(settings, error)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    impl->SetVsync(settings.vsync);
    if (settings.visible)
        SDL_ShowWindow(impl->window);
    impl->ReadSizes();
    _impl = std::move(impl);
    gWindowOpen = true;
    return true;
}

// Does nothing on a closed window, so the destructor may follow an explicit Close. The window and
// context go before the video subsystem they depend on.
void Window::Close() {
    if (!_impl)
        return;
    _impl->Destroy();
    _impl.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    gWindowOpen = false;
}

void Window::PollEvents() {
    if (!_impl)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        _impl->events.Apply(event);
    // Checked after the queue is empty, so dragging an edge costs one read per poll.
    if (_impl->events.TakeSizeChanged())
        _impl->ReadSizes();
}

void Window::Present() {
    if (_impl)
        SDL_GL_SwapWindow(_impl->window);
}

GlProfile Window::Profile() const {
    return _impl ? _impl->version.profile : GlProfile::Auto;
}

int Window::Samples() const {
    return _impl ? _impl->samples : 0;
}

bool Window::Vsync() const {
    return _impl && _impl->vsync;
}

// Falls back to 60 without a window, when SDL fails, or when the display reports a rate of 0.
int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = _impl ? SDL_GetWindowDisplayIndex(_impl->window) : -1;
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return kUnknownRefreshRate;
    return mode.refresh_rate;
}

bool Window::QuitRequested() const {
    return _impl && _impl->events.QuitRequested();
}

bool Window::Paused() const {
    return _impl && _impl->events.Paused();
}

}  // namespace engine
