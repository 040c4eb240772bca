#include "engine/app/detail/SdlEvents.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/Input.h"

namespace engine {

namespace {

std::optional<Key> KeyOf(SDL_Scancode code) {
    // Scancodes, not key symbols: WASD stays where it is on any keyboard layout.
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_P:
            return Key::P;
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        default:
            return std::nullopt;
    }
}

}  // namespace

void SdlEvents::SetSizes(Vec2 windowPoints, Vec2 drawablePixels) {
    // A size of 0 is raised to 1, since FromWindowPoint divides by the window's size.
    _windowPoints = glm::max(windowPoints, Vec2(1));
    _drawablePixels = glm::max(drawablePixels, Vec2(1));
}

// Reading clears the flag, so several resize events in one poll lead to one re-read of the sizes.
bool SdlEvents::TakeSizeChanged() {
    bool changed = _sizeChanged;
    _sizeChanged = false;
    return changed;
}

Vec2 SdlEvents::FromWindowPoint(float x, float y) const {
    // SDL counts whole points from the top left; report the pixel centre, flipped to a lower-left
    // origin.
    Vec2 scale = _drawablePixels / _windowPoints;
    // With 540 x 960 points on 1080 x 1920 pixels the scale is 2, so point (0, 0) becomes (1,
    // 1919).
    return {(x + 0.5f) * scale.x, _drawablePixels.y - (y + 0.5f) * scale.y};
}

// SDL gives finger positions as fractions of the window from the top left. On 1080 x 1920 pixels,
// (0.5, 0.25) becomes (540, 1440); fractions outside 0 to 1 land on the edge.
Vec2 SdlEvents::FromNormalized(float x, float y) const {
    return {std::clamp(x, 0.0f, 1.0f) * _drawablePixels.x,
            (1.0f - std::clamp(y, 0.0f, 1.0f)) * _drawablePixels.y};
}

void SdlEvents::Apply(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            _minimized = true;
            ReleaseAll();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            _minimized = false;
            break;
        case SDL_WINDOWEVENT:
            ApplyWindowEvent(event.window);
            break;
        case SDL_DISPLAYEVENT:
            // A phone turned: its window gets the new shape, maybe before this event, maybe after.
            _sizeChanged = true;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            ApplyFinger(event.tfinger);
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            ApplyMouse(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ApplyKey(event.key);
            break;
        default:
            break;
    }
}

void SdlEvents::ApplyWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            _quit = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            _minimized = true;
            ReleaseAll();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            _minimized = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            _focused = false;
            ReleaseAll();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            _focused = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // another screen may have another density
            _sizeChanged = true;
            break;
        default:
            break;
    }
}

void SdlEvents::ApplyFinger(const SDL_TouchFingerEvent& event) {
    if (Input::PointerScripted())
        return;
    // Every finger is its own pointer, under an id never used before in this run, so a lift and
    // a new touch in one frame stay two pointers. Input lets the first finger down drive the
    // primary pointer.
    auto it = std::find_if(_fingers.begin(), _fingers.end(),
                           [&](const Finger& f) { return f.sdlId == event.fingerId; });
    if (it == _fingers.end()) {
        if (event.type != SDL_FINGERDOWN)
            return;
        it = _fingers.insert(_fingers.end(), Finger{event.fingerId, _nextFingerId++, Vec2(0)});
    }
    it->position = FromNormalized(event.x, event.y);
    bool down = event.type != SDL_FINGERUP;
    Input::SetTouch(it->id, it->position, down);
    if (!down)
        _fingers.erase(it);
}

void SdlEvents::ApplyMouse(const SDL_Event& event) {
    // Touches arrive as finger events too; skip SDL's mouse copies of them, and leave the pointer
    // to the finger while one is down.
    if (!_fingers.empty() || Input::PointerScripted())
        return;
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return;
        Input::SetPointer(
            FromWindowPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
            Input::PointerDown());
        return;
    }
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT)
        return;
    Input::SetPointer(FromWindowPoint(static_cast<float>(button.x), static_cast<float>(button.y)),
                      event.type == SDL_MOUSEBUTTONDOWN);
}

void SdlEvents::ApplyKey(const SDL_KeyboardEvent& event) {
    if (auto key = KeyOf(event.keysym.scancode))
        Input::SetKey(*key, event.type == SDL_KEYDOWN);
}

void SdlEvents::ReleaseAll() {
    // Losing the window must not leave the gun firing or the walker walking.
    for (const Finger& finger : _fingers)
        Input::SetTouch(finger.id, finger.position, false);
    _fingers.clear();
    if (Input::PointerDown() && !Input::PointerScripted())
        Input::SetPointer(Input::PointerPosition(), false);
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        Input::SetKey(static_cast<Key>(k), false);
}

}  // namespace engine
