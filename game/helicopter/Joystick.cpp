/*
 * A press records the gap between crosshair and finger, and each update while held widens that gap
 * by part of the finger's travel. The crosshair is then placed at finger plus gap and its point is
 * sent to listeners. Nothing moves until a press sets the starting values.
 */
#include "game/helicopter/Joystick.h"

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace {

engine::Vec3 PointerPosition() {
    const engine::Vec2 p = engine::Input::PointerPosition();
    return {p.x, p.y, 0};
}

}  // namespace

void Joystick::OnEnable() {
    _activeJoystick = this;
}

void Joystick::OnDisable() {
    // Ends the hold, so a surface enabled again waits for a new press.
    _active = false;
}

engine::Vec3 Joystick::CrosshairPosition() const {
    const engine::RectTransform* crosshair = _crosshair.Get();
    if (!crosshair)
        return engine::Vec3(0);
    const engine::Vec2 p = crosshair->ScreenPosition();
    return {p.x, p.y, 0};
}

void Joystick::OnPointerDown(const engine::PointerEvent&) {
    _crossOffsetPos = CrosshairPosition() - PointerPosition();
    // Otherwise the first update would count the jump from the previous touch as travel.
    _lastInputPosition = PointerPosition();
    _active = true;
    OnJoystickDown.Raise();
}

void Joystick::OnPointerUp(const engine::PointerEvent&) {
    _active = false;
}

void Joystick::Update() {
    if (!_active)
        return;
    const engine::Vec3 pointer = PointerPosition();
    // With the finger at 100 and the crosshair at 160 the gap is 60; moving to 110 makes it 67, so
    // the crosshair lands on 177, 17 further.
    _crossOffsetPos += (pointer - _lastInputPosition) * kExtraTravel;
    _lastInputPosition = pointer;
    engine::Vec3 p = pointer + _crossOffsetPos;
    // Only the crosshair is kept on the screen: the offset keeps growing past an edge.
    p.x = std::clamp(p.x, 0.0f, static_cast<float>(engine::Screen::Width()));
    p.y = std::clamp(p.y, 0.0f, static_cast<float>(engine::Screen::Height()));
    if (engine::RectTransform* crosshair = _crosshair.Get())
        crosshair->SetScreenPosition({p.x, p.y});
    OnJoystickMove.Raise({p.x, p.y});
}
