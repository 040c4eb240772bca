#pragma once
// ResetButton: restarts the current scene when the Button on the same object is clicked.
#include "engine/core/Behaviour.h"

class ResetButton : public engine::Behaviour {
    ENGINE_COMPONENT(ResetButton)
protected:
    // Subscribes to the object's Button; without one the component does nothing.
    void Start() override;

private:
    void Button_OnClick();
};
