#pragma once
// Platform: what the game may know of the program around it, fed by the window each frame.
//
// How to use: a pause menu opens when WindowAway() turns true and offers a quit button only
// where kDesktop holds; RequestQuit() ends the run after the current frame, as closing the
// window does. Every new Runtime starts with the window present and no quit asked.
namespace engine {

class Platform {
public:
    // A phone leaves quitting to the system; a desktop build may quit from inside the game.
#if defined(__ANDROID__)
    static constexpr bool kDesktop = false;
#else
    static constexpr bool kDesktop = true;
#endif

    // The window is minimised, in the background or without focus (never in a headless run).
    static bool WindowAway();
    static void SetWindowAway(bool away);

    static void RequestQuit();
    static bool QuitRequested();
    // Both cleared; every new Runtime does this.
    static void Reset();
};

}  // namespace engine
