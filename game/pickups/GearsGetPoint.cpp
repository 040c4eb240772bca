/*
 * Turns the counter icon's place on the screen into a world point in front of the main camera. An
 * anchor that is inactive or disabled is reported as null, so callers must check Instance() before
 * use.
 */
#include "game/pickups/GearsGetPoint.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

GearsGetPoint* GearsGetPoint::Instance() {
    GearsGetPoint* point = _instance.Get();
    return point && point->IsActiveAndEnabled() ? point : nullptr;
}

engine::Vec3 GearsGetPoint::Position() const {
    const engine::Vec3 own = GetTransform().Position();
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return own;
    // Without a RectTransform, the anchor's own x and y stand in as the screen point.
    engine::Vec2 screen{own.x, own.y};
    if (const auto* rect = GetComponent<engine::RectTransform>())
        screen = rect->ScreenPosition();
    return camera->ScreenPointToRay(screen).GetPoint(kDistanceFromCamera);
}
