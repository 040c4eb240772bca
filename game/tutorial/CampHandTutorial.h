#pragma once
// CampHandTutorial: the hand hint that teaches the stick. It pulses until the character is first
// walked, by a touch of the camp's floating stick or by the arrow keys or WASD, and then hides
// itself.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/FloatingJoystick.h"

class CampHandTutorial : public engine::Behaviour {
    ENGINE_COMPONENT(CampHandTutorial)
public:
    static constexpr float kPulseScale = 1.12f;
    static constexpr float kPulseSeconds = 0.6f;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::FloatingJoystick> _joystick;

    void Joystick_OnTouch();
    void Hide();
};
