/*
 * Looks up the controller and the animator once in Awake, then copies the speed across each frame,
 * skipping the frame if either is missing.
 */
#include "game/camp/CampPlayerAnimator.h"

#include "engine/core/GameObject.h"

void CampPlayerAnimator::Awake() {
    _controller = GetComponentInParent<CampPlayerController>();
    _animator = GetComponentInChildren<engine::Animator>(true);
}

void CampPlayerAnimator::Update() {
    CampPlayerController* controller = _controller.Get();
    engine::Animator* animator = _animator.Get();
    if (controller && animator)
        animator->SetFloat("VelocityX", controller->RelativeSpeed());
}
