/*
 * Eases the camera towards its place beside the target, then turns it from the new position.
 */
#include "game/camp/CameraFollow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Kestrum {

void CameraFollow::LateUpdate() {
    engine::Transform* followed = target.Get();
    if (!followed)
        return;
    engine::Transform& transform = GetTransform();
    const engine::Vec3 desired = followed->Position() + offset;
    // At speed 10 a 0.02 s frame closes 0.2 of the gap; the clamp keeps frames over 0.1 s from
    // overshooting.
    const float t = std::clamp(smoothSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
    const engine::Vec3 position = transform.Position();
    transform.SetPosition(position + (desired - position) * t);
    if (isLookAt)
        transform.LookAt(followed->Position());
}

}  // namespace Kestrum
