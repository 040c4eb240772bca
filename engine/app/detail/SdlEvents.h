#pragma once
// Engine-private: turns SDL events into Input state and the window's quit/pause state. Kept
// apart from Window so the translation runs in tests without a display.
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

union SDL_Event;
struct SDL_WindowEvent;
struct SDL_TouchFingerEvent;
struct SDL_KeyboardEvent;

namespace engine {

class SdlEvents {
public:
    // The window's size in points (SDL's event coordinates) and its drawable size in pixels
    // (what Input reports), so a high-DPI display maps correctly.
    void SetSizes(Vec2 windowPoints, Vec2 drawablePixels);
    void Apply(const SDL_Event& event);

    bool QuitRequested() const { return _quit; }
    // Minimised, sent to the background or without focus.
    bool Paused() const { return _minimized || !_focused; }
    // Set when the window's size changed; the window re-reads its sizes and clears it.
    bool TakeSizeChanged();

private:
    Vec2 _windowPoints{1};
    Vec2 _drawablePixels{1};
    std::optional<int64_t> _primaryFinger;  // the finger that drives the pointer
    bool _quit = false;
    bool _minimized = false;
    bool _focused = true;
    bool _sizeChanged = false;

    Vec2 FromWindowPoint(float x, float y) const;
    Vec2 FromNormalized(float x, float y) const;
    void ApplyWindowEvent(const SDL_WindowEvent& event);
    void ApplyFinger(const SDL_TouchFingerEvent& event);
    void ApplyMouse(const SDL_Event& event);
    void ApplyKey(const SDL_KeyboardEvent& event);
    void ReleaseAll();
};

}  // namespace engine
