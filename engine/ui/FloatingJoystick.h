#pragma once
// FloatingJoystick: the on-screen stick of the camp. Its object is the touch area (give it a
// RectTransform and a Graphic that catches touches, such as a clear UIImage); `_background` is the
// stick's base, hidden until a finger goes down in the area and then shown centred under it;
// `_handle` (a child of the base) follows the finger up to `_handleRange` times the base's
// radius. Release hides the base and sets the values back to zero.
//
// Values: the finger's offset from the base's centre divided by the base's radius, kept to
// length 1 at most, and zero inside `_deadZone` (a fraction of the radius). With `_snapX` /
// `_snapY` that axis reads -1, 0 or +1: the stick's direction is snapped to the nearest of the
// eight compass directions (45-degree sectors) and the axis reads that direction's component.
//
// Content fields: "_background", "_handle" (RectTransforms), "_handleRange" (default 1),
// "_deadZone" (default 0), "_snapX", "_snapY" (default false).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class FloatingJoystick final : public Component,
                               public IPointerDownHandler,
                               public IDragHandler,
                               public IPointerUpHandler {
    ENGINE_COMPONENT(FloatingJoystick)
public:
    // Direction() after each change while a finger is down, and (0, 0) on release.
    Event<Vec2> OnMove;
    // Each time a finger goes down in the area, after the stick has taken that first position.
    Event<> OnTouch;

    // -1..1, snapped when that axis snaps.
    float Horizontal() const;
    float Vertical() const;
    // (Horizontal(), Vertical()).
    Vec2 Direction() const { return {Horizontal(), Vertical()}; }
    // The unsnapped values; length at most 1.
    Vec2 Input() const { return _input; }
    bool IsTouched() const { return _touched; }

    bool SnapX() const { return _snapX; }
    void SetSnapX(bool snap) { _snapX = snap; }
    bool SnapY() const { return _snapY; }
    void SetSnapY(bool snap) { _snapY = snap; }
    void SetBackground(RectTransform* background) { _background = background; }
    void SetHandle(RectTransform* handle) { _handle = handle; }
    float DeadZone() const { return _deadZone; }
    void SetDeadZone(float fraction) { _deadZone = fraction; }

    // The nearest of the eight compass directions, as (-1|0|1, -1|0|1); (0, 0) for (0, 0).
    static Vec2 SnapDirection(Vec2 input);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    void Fields(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Ref<RectTransform> _background;
    Ref<RectTransform> _handle;
    float _handleRange = 1;
    float _deadZone = 0;
    bool _snapX = false;
    bool _snapY = false;
    Vec2 _input{0};
    bool _touched = false;

    void Follow(Vec2 pointer);
    void Reset();
};

}  // namespace engine
