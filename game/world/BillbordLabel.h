#pragma once
// BillbordLabel: keeps a world-space label readable from the main camera. After every frame's
// updates (so after the camera has moved) the label's forward axis points straight away from the
// camera.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class BillbordLabel : public engine::Behaviour {
    ENGINE_COMPONENT(BillbordLabel)
public:
    engine::Ref<engine::Camera> mainCamera;

protected:
    void Start() override { mainCamera = engine::Camera::Main(); }
    void LateUpdate() override;
};
