#pragma once
// PlayerAnimator: feeds the hero's walk blend every frame with the move stick's direction seen
// from where the hero faces ("InputHorizontal", "InputVertical"), so walking backwards while
// spinning plays the backwards walk.
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class PlayerAnimator : public engine::Behaviour {
    ENGINE_COMPONENT(PlayerAnimator)
public:
    // The stick direction `move` (unit, or zero when no longer than 1e-5) turned in the plane by
    // the hero's yaw + 180 degrees.
    static engine::Vec2 BlendInput(engine::Vec2 move, float yawDegrees);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Animator> _animator;
};
