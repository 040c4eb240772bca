#pragma once
// PlayerController: drives the hero's rigid body from the twin-stick axes of Joystick, every
// physics step while the hero lives. The move stick sets the velocity (half a deflection is full
// speed; let go, the hero coasts down by kBrake a step); circling the rotate stick spins the
// hero by the angle the stick travelled, smoothed and capped at kMaxSpin a step. Once the spin
// has died down the hero turns its back (local -Z) to where it walks.
//
// The velocity is set afresh every step, into whatever the hero walks against; so that it
// slides along a prop met at a slant instead of rubbing to a stop on it, the hero's body is
// frictionless (its template's Rigidbody `_friction`).
//
// Needs a Rigidbody and a Player on its object.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class Player;

class PlayerController : public engine::Behaviour {
    ENGINE_COMPONENT(PlayerController)
public:
    // Units per second taken off the velocity each step.
    static constexpr float kBrake = 0.2f;
    // Degrees per step.
    static constexpr float kMaxSpin = 30;
    static constexpr float kMinSpin = 0.2f;
    // Per second: how fast the smoothed spin follows the stick, how fast a released spin dies
    // (degrees per step, per second) and how fast the hero turns to its walk.
    static constexpr float kSpinSmoothing = 5;
    static constexpr float kSpinFade = 7.5f;
    static constexpr float kFaceWalkRate = 5;

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_moveSpeed", _moveSpeed);
    }

    float RotateSpeed() const { return _rotateSpeed; }
    float SmoothAngle() const { return _smoothAngle; }

    // The stick's travel in degrees: the unsigned angle between `to` (this step) and `from` (the
    // last step), 0 when either is zero, positive when to.x * from.y - to.y * from.x >= 0 (the
    // sign makes the hero turn the way the stick circles).
    static float StickAngle(engine::Vec2 to, engine::Vec2 from);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    float _moveSpeed = 3;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<Player> _player;
    bool _alive = true;
    float _rotateSpeed = 0;
    engine::Vec2 _lastRotateDirectionJoystick{0};
    float _smoothAngle = 0;

    void Move(engine::Rigidbody& rb);
    void Spin(engine::Rigidbody& rb);
    void Player_OnDie();
};
