/*
 * Turns pointer events into a stick value and moves the two rectangles that show it. A press
 * places the base under the pointer and marks the stick as touched; that press and each later drag
 * go through Follow, which works out the input, moves the handle and raises OnMove. Release and
 * disabling both go through Reset. The raw input is what is stored, and snapping is applied when
 * an axis is read.
 */
#include "engine/ui/FloatingJoystick.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"

namespace engine {

namespace {

constexpr float kSector = std::numbers::pi_v<float> / 4;

void Show(const Ref<RectTransform>& rect, bool shown) {
    if (RectTransform* rt = rect.Get())
        rt->GetGameObject().SetActive(shown);
}

}  // namespace

Vec2 FloatingJoystick::SnapDirection(Vec2 input) {
    // atan2(0, 0) gives 0, which would snap a resting stick to the right.
    if (input.x == 0 && input.y == 0)
        return Vec2(0);
    // Input (0.9, 0.5) lies at about 29 degrees, 0.65 sectors, which rounds to sector 1. Its
    // cosine and sine, both 0.71, round to (1, 1).
    float sector = std::round(std::atan2(input.y, input.x) / kSector);
    return {std::round(std::cos(sector * kSector)), std::round(std::sin(sector * kSector))};
}

float FloatingJoystick::Horizontal() const {
    return _snapX ? SnapDirection(_input).x : _input.x;
}

float FloatingJoystick::Vertical() const {
    return _snapY ? SnapDirection(_input).y : _input.y;
}

void FloatingJoystick::Awake() {
    if (!_background)
        Log::Error("FloatingJoystick " + Quote(GetGameObject().Name()) +
                   ": no _background set; the stick reads zero");
    Show(_background, false);
}

void FloatingJoystick::OnDisable() {
    Reset();
}

void FloatingJoystick::OnPointerDown(const PointerEvent& event) {
    RectTransform* base = _background.Get();
    if (!base)
        return;
    // The base moves before Follow runs, because Follow measures the pointer from the base's
    // position.
    base->SetScreenPosition(event.position);
    Show(_background, true);
    _touched = true;
    Follow(event.position);
    OnTouch.Raise();
}

void FloatingJoystick::OnDrag(const PointerEvent& event) {
    if (_touched)
        Follow(event.position);
}

void FloatingJoystick::OnPointerUp(const PointerEvent&) {
    if (!_touched)
        return;
    // The values are cleared first, so that OnMove reports (0, 0).
    Reset();
    OnMove.Raise(Direction());
}

void FloatingJoystick::Follow(Vec2 pointer) {
    RectTransform* base = _background.Get();
    if (!base)
        return;
    Vec2 centre = base->ScreenPosition();
    float radius = base->ScreenRect().Width() * 0.5f;
    // With a radius of 50, a pointer 80 to the right gives 1.6, which is cut to length 1 below. A
    // base without width gives zero instead of a division by zero.
    Vec2 input = radius > 0 ? (pointer - centre) / radius : Vec2(0);
    float length = glm::length(input);
    if (length < _deadZone)
        input = Vec2(0);
    else if (length > 1)
        input /= length;
    _input = input;
    if (RectTransform* handle = _handle.Get())
        handle->SetScreenPosition(centre + input * radius * _handleRange);
    OnMove.Raise(Direction());
}

void FloatingJoystick::Reset() {
    _touched = false;
    _input = Vec2(0);
    if (RectTransform* base = _background.Get()) {
        if (RectTransform* handle = _handle.Get())
            handle->SetScreenPosition(base->ScreenPosition());
    }
    Show(_background, false);
}

void FloatingJoystick::Fields(FieldVisitor& v) {
    v("_background", _background);
    v("_handle", _handle);
    v("_handleRange", _handleRange);
    v("_deadZone", _deadZone);
    v("_snapX", _snapX);
    v("_snapY", _snapY);
}

}  // namespace engine
