/*
 * Moves the character in two steps per frame: Walk turns the input into a level velocity, then
 * Fall builds up gravity and moves the same capsule again.
 */
#include "game/camp/CampPlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/camp/CampInput.h"

namespace {

constexpr float kStillSquared = 1e-10f;

}  // namespace

void CampPlayerController::Start() {
    _controller = GetComponent<engine::CharacterController>();
    _joystick = engine::SceneManager::FindObjectOfType<engine::FloatingJoystick>(true);
}

void CampPlayerController::Update() {
    const float dt = engine::Time::DeltaTime();
    Walk(dt);
    Fall(dt);
}

void CampPlayerController::Walk(float dt) {
    const engine::Vec2 direction = CampInput::StickDirection(_joystick.Get());
    const float length = glm::length(direction);
    // Dividing by the length keeps diagonals from being faster: (1, 1) becomes about (0.71, 0.71).
    // The threshold also avoids dividing by zero.
    const engine::Vec2 n = length > kMinDeflection ? direction / length : engine::Vec2(0);
    _velocity = engine::Vec3(n.x, 0, n.y) * _moveSpeed;
    _currentSpeed = glm::length(_velocity);
    // Standing still leaves no direction to face, so the last facing is kept.
    if (glm::dot(_velocity, _velocity) < kStillSquared)
        return;
    if (engine::CharacterController* controller = _controller.Get())
        controller->Move(_velocity * dt);
    GetTransform().SetForward(_velocity);
}

void CampPlayerController::Fall(float dt) {
    _gravity.y += dt * kGravity;
    engine::CharacterController* controller = _controller.Get();
    if (!controller)
        return;
    controller->Move(_gravity * dt);
    // Without this reset the fall speed would keep growing on the ground, and the next ledge would
    // start with a plunge.
    if (controller->IsGrounded())
        _gravity.y = 0;
}
