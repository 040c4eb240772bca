/*
 * Sets up a world-space panel once against the main camera; without a main camera at that moment,
 * canvas and rotation stay untouched.
 */
#include "game/world/InteractiveWorldCanvas.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

void InteractiveWorldCanvas::Start() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return;
    if (auto* canvas = GetComponent<engine::Canvas>())
        canvas->SetWorldCamera(camera);
    GetTransform().SetEulerAngles(camera->GetTransform().EulerAngles());
}
