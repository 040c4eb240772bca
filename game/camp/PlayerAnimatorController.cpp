/*
 * Awake finds the animator below this object, Start finds the joystick in the scene, and Update
 * sends the length of the stick vector. The direction is dropped: (0.6, 0.8) gives 1.
 */
#include "game/camp/PlayerAnimatorController.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/camp/CampInput.h"

namespace Kestrum {

void PlayerAnimatorController::Awake() {
    animator = GetComponentInChildren<engine::Animator>(true);
}

void PlayerAnimatorController::Start() {
    joystick = engine::SceneManager::FindObjectOfType<engine::FloatingJoystick>(true);
}

void PlayerAnimatorController::Update() {
    if (engine::Animator* a = animator.Get())
        a->SetFloat("VelocityX", glm::length(CampInput::StickDirection(joystick.Get())));
}

}  // namespace Kestrum
