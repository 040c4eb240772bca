#pragma once
// CampPlayerController: the camp character. Any deflection of the stick walks it at full
// _moveSpeed along the stick's direction (stick x to world x, stick y to world z, whatever the
// camera does), turning it at once to face where it walks; gravity of 30 units/s² pulls it down
// until its capsule reports ground. It relays its trigger contacts to the backpack.
//
// Needs a CharacterController on its object. Content field: "_moveSpeed" (units per second,
// default 5).
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/camp/IBackpackCarryable.h"
#include "game/core/Singleton.h"

class CampPlayerController : public Singleton<CampPlayerController>, public IBackpackCarryable {
    ENGINE_COMPONENT(CampPlayerController)
public:
    static constexpr float kGravity = -30;  // units per second squared
    // A stick shorter than this stands still.
    static constexpr float kMinDeflection = 1e-5f;

    void Fields(engine::FieldVisitor& v) override { v("_moveSpeed", _moveSpeed); }

    // The walking velocity set this frame; y is always 0.
    engine::Vec3 Velocity() const { return _velocity; }
    // Walking speed as a share of _moveSpeed: 0 standing, 1 walking.
    float RelativeSpeed() const { return _moveSpeed > 0 ? _currentSpeed / _moveSpeed : 0; }
    // The fall velocity; only y changes.
    engine::Vec3 Gravity() const { return _gravity; }

    engine::Event<engine::Collider&>& TriggerEnterAction() override { return _triggerEnterAction; }
    engine::Event<engine::Collider&>& TriggerExitAction() override { return _triggerExitAction; }

    void OnTriggerEnter(engine::Collider& other) override { _triggerEnterAction.Raise(other); }
    void OnTriggerExit(engine::Collider& other) override { _triggerExitAction.Raise(other); }

protected:
    void Start() override;
    void Update() override;

private:
    float _moveSpeed = 5;
    engine::Ref<engine::CharacterController> _controller;
    engine::Ref<engine::FloatingJoystick> _joystick;
    engine::Vec3 _velocity{0};
    engine::Vec3 _gravity{0};
    float _currentSpeed = 0;
    engine::Event<engine::Collider&> _triggerEnterAction;
    engine::Event<engine::Collider&> _triggerExitAction;

    void Walk(float dt);
    void Fall(float dt);
};
