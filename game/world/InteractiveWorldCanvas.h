#pragma once
// InteractiveWorldCanvas: on its first frame, hands the main camera to the world-space Canvas on
// the same object (touches on it are resolved through that camera) and turns the panel to the
// camera's rotation once.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class InteractiveWorldCanvas : public engine::Behaviour {
    ENGINE_COMPONENT(InteractiveWorldCanvas)
protected:
    void Start() override;
};
