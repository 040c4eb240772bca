#pragma once
// CampPlayerAnimator: feeds the camp character's relative speed (0 standing, 1 walking) to the
// animation float "VelocityX" of the first animator among its children, every frame.
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/camp/CampPlayerController.h"

class CampPlayerAnimator : public engine::Behaviour {
    ENGINE_COMPONENT(CampPlayerAnimator)
protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<CampPlayerController> _controller;
    engine::Ref<engine::Animator> _animator;
};
