#pragma once
// Kestrum::PlayerAnimatorController: feeds the camp stick's deflection (0..1) to the animation
// float "VelocityX" of the first animator among its children, every frame. Registered as
// "Kestrum::PlayerAnimatorController".
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/FloatingJoystick.h"

namespace Kestrum {

class PlayerAnimatorController : public engine::Behaviour {
    ENGINE_NAMESPACED_COMPONENT(Kestrum, PlayerAnimatorController)
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::FloatingJoystick> joystick;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace Kestrum
