#include "engine/app/Window.h"

#include <SDL.h>

#include "engine/app/detail/SdlEvents.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/GraphicsContext.h"

namespace engine {

namespace {

constexpr int kGlMajor = 3;
constexpr int kGlMinor = 3;
constexpr int kDepthBits = 24;
constexpr int kSamples = 4;

bool gWindowOpen = false;

void RequestContext(bool multisample) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? kSamples : 0);
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SdlEvents events;

    bool Create(const WindowSettings& settings, bool multisample) {
        RequestContext(multisample);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
        window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
        if (window)
            context = SDL_GL_CreateContext(window);
        if (context)
            return true;
        if (window)
            SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }

    void ReadSizes() {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &pw, &ph);
        events.SetSizes(Vec2(w, h), Vec2(pw, ph));
        Screen::SetSize(pw, ph);
    }

    void Destroy() {
        if (context) {
            // The renderer frees its GPU objects while the context still exists.
            GraphicsContext::Detach();
            SDL_GL_DeleteContext(context);
        }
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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("Cannot open a window: ") + SDL_GetError();
        return false;
    }
    auto impl = std::make_unique<Impl>();
    // Multisampling smooths the low-poly edges; not every display offers it.
    if (!impl->Create(settings, true) && !impl->Create(settings, false)) {
        error = std::string("Cannot create an OpenGL 3.3 core window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync) {
        Log::Info(std::string("No vsync: ") + SDL_GetError());
    }
    if (!GraphicsContext::Attach(error)) {
        impl->Destroy();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    impl->ReadSizes();
    _impl = std::move(impl);
    gWindowOpen = true;
    return true;
}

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
    if (_impl->events.TakeSizeChanged())
        _impl->ReadSizes();
}

void Window::Present() {
    if (_impl)
        SDL_GL_SwapWindow(_impl->window);
}

bool Window::QuitRequested() const {
    return _impl && _impl->events.QuitRequested();
}

bool Window::Paused() const {
    return _impl && _impl->events.Paused();
}

}  // namespace engine
