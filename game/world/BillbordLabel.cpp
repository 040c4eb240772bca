/*
 * Aims the label at the camera, then swings it half a turn, because LookAt alone would leave it
 * facing backwards.
 */
#include "game/world/BillbordLabel.h"

#include "engine/core/Transform.h"

namespace {
constexpr float kHalfTurn = 180;
}  // namespace

void BillbordLabel::LateUpdate() {
    engine::Camera* camera = mainCamera.Get();
    if (!camera)
        return;
    engine::Transform& label = GetTransform();
    label.LookAt(camera->GetTransform().Position(), engine::math::kUp);
    label.Rotate({0, kHalfTurn, 0});
}
