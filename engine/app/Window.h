#pragma once
// Window: the desktop (or phone) window with its OpenGL 3.3 core or OpenGL ES 3.0 context, and
// the event pump
// that feeds Input and Screen. Application (Application.h) runs the frame loop on it:
//
//   engine::Window window;
//   if (!window.Open({}, error)) ...            // portrait 540 x 960 points, resizable
//   while (!window.QuitRequested()) {
//       window.PollEvents();                    // phase 1: pointer, keys, size, pause
//       runtime.Frame(dt);                      // draws in phase 7
//       window.Present();
//   }
//
// One window at a time. Screen::Width/Height report the drawable size in pixels, which on a
// high-DPI display is larger than the window's size in points.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// Which OpenGL the window asks for: desktop 3.3 core, ES 3.0 (phones), or core with ES to fall
// back on.
enum class GlProfile { Auto, Core, Es };

struct WindowSettings {
    std::string title = "Rotorguard";
    int width = 540;  // points, of a window that does not fill the screen
    int height = 960;
    // Fill the screen instead of opening a window; none: only on a phone's display.
    std::optional<bool> fullscreen;
    bool vsync = true;
    bool visible = true;  // hidden windows still draw (tests)
    // Multisamples a pixel (0: off). None: kDefaultSamples, or off where the renderer draws on
    // the CPU, where multisampling costs more than the rest of the frame.
    std::optional<int> samples;
    GlProfile gl = GlProfile::Auto;
    // Where the window keeps whether the last renderer drew on the CPU, so that the default
    // window is made once there; empty: nothing kept, and such a window is made twice.
    std::filesystem::path hintFolder;

    static constexpr int kDefaultSamples = 4;
    // A portrait display at most this many pixels wide is a phone's.
    static constexpr int kPhoneMaxWidth = 1440;

    // A display of this size (pixels) is a phone's: the game fills it by default.
    static bool PhoneDisplay(int width, int height) {
        return height > width && width <= kPhoneMaxWidth;
    }
};

class Window {
public:
    Window();
    ~Window();  // closes
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window, makes its context current and attaches the renderer to it. False with a
    // message when there is no display, no context of the profile asked for (Auto: neither
    // profile), or another window is open; nothing stays open then. Auto logs the profile it got
    // in one line. Without SDL_VIDEODRIVER set, only a driver that shows the window
    // on a screen counts as a display (not SDL's offscreen or dummy ones).
    bool Open(const WindowSettings& settings, std::string& error);
    void Close();
    bool IsOpen() const;

    // Handles every pending event: pointer and touch, keys, resizes, minimise, focus, quit.
    void PollEvents();
    // Shows what the frame drew.
    void Present();

    // The profile the window got: Core or Es (Auto while closed).
    GlProfile Profile() const;
    // Multisamples a pixel the window got (0: none).
    int Samples() const;
    // Present() waits for the display's refresh.
    bool Vsync() const;
    // Refreshes a second of the display the window is on; kUnknownRefreshRate when it does not say.
    int RefreshRate() const;
    static constexpr int kUnknownRefreshRate = 60;

    // The user closed the window (or the system asked the game to quit).
    bool QuitRequested() const;
    // Minimised, in the background or without focus: the main loop stops game time meanwhile.
    // Losing the window also releases the pointer and every key.
    bool Paused() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
