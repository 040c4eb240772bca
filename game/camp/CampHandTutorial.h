#pragma once
// CampHandTutorial: the hand hint that teaches the stick. It hides itself at the first touch of
// the camp's floating stick.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/FloatingJoystick.h"

class CampHandTutorial : public engine::Behaviour {
    ENGINE_COMPONENT(CampHandTutorial)
protected:
    void Start() override;

private:
    engine::Ref<engine::FloatingJoystick> _joystick;

    void Joystick_OnTouch();
};
