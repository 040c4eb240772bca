#pragma once
// Joystick: the raid's aiming surface, a transparent control over the whole play area beneath
// every other head-up control. A finger put down and dragged moves the crosshair 1.7 times as
// far as the finger travels, kept on the screen; every frame the finger is down the crosshair's
// screen point goes out through OnJoystickMove, also when the finger holds still.
//
// Needs a Graphic catching touches on its object (a clear UIImage) and, in "_crosshair", the
// crosshair's rectangle on an overlay canvas.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

class Joystick : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
    ENGINE_COMPONENT(Joystick)
public:
    // How much of the finger's movement is added on top of itself.
    static constexpr float kExtraTravel = 0.7f;

    // The surface enabled last; never cleared.
    static Joystick* Active() { return _activeJoystick.Get(); }
    // Twin-stick axes for a walking hero; nothing in a raid writes them, so they read (0, 0).
    static engine::Vec2 InputMoveAxes() { return _inputMoveAxes; }
    static engine::Vec2 InputRotateAxes() { return _inputRotateAxes; }
    static void SetInputMoveAxes(engine::Vec2 axes) { _inputMoveAxes = axes; }
    static void SetInputRotateAxes(engine::Vec2 axes) { _inputRotateAxes = axes; }

    // A touch came down on the surface.
    static inline engine::Event<> OnJoystickDown;
    // The crosshair's screen point in pixels (lower-left origin), every frame a finger is down.
    static inline engine::Event<engine::Vec2> OnJoystickMove;

    // The event's data is not used: the surface follows the primary pointer. The tutorial calls
    // OnPointerDown with an empty event to hold the surface as a real touch would.
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    bool Held() const { return _active; }
    // Where the crosshair is drawn, in screen pixels (lower-left origin).
    engine::Vec2 CrosshairScreenPoint() const {
        const engine::Vec3 p = CrosshairPosition();
        return {p.x, p.y};
    }

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_crosshair", _crosshair);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static inline engine::Ref<Joystick> _activeJoystick;
    static inline engine::Vec2 _inputMoveAxes{0};
    static inline engine::Vec2 _inputRotateAxes{0};

    engine::Ref<engine::RectTransform> _crosshair;
    bool _active = false;
    engine::Vec3 _crossOffsetPos{0};
    engine::Vec3 _lastInputPosition{0};

    engine::Vec3 CrosshairPosition() const;
};
