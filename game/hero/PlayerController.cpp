/*
 * Each physics step Move sets the velocity from one stick, then Spin turns the body from the
 * other, or toward the walk when there is hardly any spin. Spin compares the stick with its place
 * in the previous step, so it keeps that between calls. The hero's death ends both for good.
 */
#include "game/hero/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/helicopter/Joystick.h"
#include "game/hero/Player.h"

namespace {

constexpr float kNoInput = 1e-10f;   // squared length
constexpr float kNoMotion = 1e-10f;  // squared speed
constexpr float kFullSpeedDeflection = 0.5f;

}  // namespace

float PlayerController::StickAngle(engine::Vec2 to, engine::Vec2 from) {
    const float lengths = glm::length(to) * glm::length(from);
    if (lengths <= 0)
        return 0;
    // Rounding can push the quotient just past 1, where acos returns NaN.
    const float cosine = std::clamp(glm::dot(to, from) / lengths, -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    // From (0, 1) to (1, 0) the cross term is 1, so the result is +90; the reverse gives -90.
    return to.x * from.y - to.y * from.x >= 0 ? angle : -angle;
}

void PlayerController::Awake() {
    _rb = GetComponent<engine::Rigidbody>();
    _player = GetComponent<Player>();
    if (!_rb)
        engine::Log::Error("PlayerController '" + Name() + "' has no Rigidbody; the hero stands");
}

void PlayerController::Start() {
    if (Player* player = _player.Get())
        player->OnDie.Subscribe(this, &PlayerController::Player_OnDie);
}

void PlayerController::Player_OnDie() {
    _alive = false;
}

void PlayerController::FixedUpdate() {
    engine::Rigidbody* rb = _rb.Get();
    if (!_alive || !rb)
        return;
    // Move goes first, since Spin reads the velocity it leaves to choose a facing.
    Move(*rb);
    Spin(*rb);
}

void PlayerController::Move(engine::Rigidbody& rb) {
    // Matters only for a released stick; otherwise the velocity is replaced below.
    rb.SetVelocity(engine::math::MoveTowards(rb.Velocity(), engine::Vec3(0), kBrake));
    const engine::Vec2 stick = Joystick::InputMoveAxes();
    const engine::Vec3 m{stick.x, 0, stick.y};
    const float length = engine::math::Magnitude(m);
    if (length * length < kNoInput)
        return;
    // A deflection of 0.25 gives half of _moveSpeed, 1.5 at the default 3.
    const float speed = std::min(length / kFullSpeedDeflection, 1.0f) * _moveSpeed;
    rb.SetVelocity(m / length * speed);
}

void PlayerController::Spin(engine::Rigidbody& rb) {
    const engine::Vec2 r = Joystick::InputRotateAxes();
    const float step = engine::Time::FixedDeltaTime();
    const float a = StickAngle(r, _lastRotateDirectionJoystick);
    // Runs with the stick released too: the angle is then 0, so the smoothed value dies away and
    // an old spin does not return at the next touch.
    _smoothAngle += (a - _smoothAngle) * std::min(step * kSpinSmoothing, 1.0f);
    // At a 0.02 s step the fade is 0.15 a step, so a full spin of 30 takes about 200 steps to end.
    if (glm::dot(r, r) < kNoInput)
        _rotateSpeed = engine::math::MoveTowards(_rotateSpeed, 0.0f, step * kSpinFade);
    else
        _rotateSpeed = std::clamp(_smoothAngle, -kMaxSpin, kMaxSpin);

    const engine::Quat rotation = rb.Rotation();
    if (std::abs(_rotateSpeed) > kMinSpin) {
        rb.MoveRotation(rotation * engine::math::AngleAxis(_rotateSpeed, engine::math::kUp));
    } else {
        // Only the walk counts: a hero that merely falls or settles has nowhere to face.
        engine::Vec3 walk = rb.Velocity();
        walk.y = 0;
        if (glm::dot(walk, walk) >= kNoMotion) {
            const engine::Quat facing = engine::math::LookRotation(-walk);
            rb.MoveRotation(
                engine::math::Slerp(rotation, facing, std::min(step * kFaceWalkRate, 1.0f)));
        }
    }
    // Stored after use. A released stick stores zero, so the next touch measures 0 degrees instead
    // of a jump.
    _lastRotateDirectionJoystick = r;
}
