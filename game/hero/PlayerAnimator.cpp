/*
 * Each frame the stick direction is made unit length, turned by the hero's yaw and written to the
 * animator found among the children; without an animator nothing happens.
 */
#include "game/hero/PlayerAnimator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/helicopter/Joystick.h"

namespace {
constexpr float kNoLength = 1e-5f;
constexpr float kBackwards = 180;
}  // namespace

engine::Vec2 PlayerAnimator::BlendInput(engine::Vec2 move, float yawDegrees) {
    const float length = glm::length(move);
    const engine::Vec2 unit = length <= kNoLength ? engine::Vec2(0) : move / length;
    // Stick (0, 1) at yaw 0 turns by 180 degrees to (0, -1); at yaw 90 it turns by 270 to (1, 0).
    const float q = glm::radians(yawDegrees + kBackwards);
    return {unit.x * std::cos(q) - unit.y * std::sin(q),
            unit.x * std::sin(q) + unit.y * std::cos(q)};
}

void PlayerAnimator::Awake() {
    _animator = GetComponentInChildren<engine::Animator>(true);
}

void PlayerAnimator::Update() {
    engine::Animator* animator = _animator.Get();
    if (!animator)
        return;
    const float yaw = engine::math::EulerAngles(GetTransform().Rotation()).y;
    const engine::Vec2 blend = BlendInput(Joystick::InputMoveAxes(), yaw);
    animator->SetFloat("InputHorizontal", blend.x);
    animator->SetFloat("InputVertical", blend.y);
}
