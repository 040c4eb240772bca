/*
 * Starts two endless tweens from the item's pose at Start: a turn about world up and a vertical
 * bob.
 */
#include "game/camp/Floating.h"

#include "engine/core/Transform.h"
#include "engine/routine/Tweens.h"

namespace {
constexpr float kFullTurn = 360;
}

void Floating::Start() {
    engine::Transform& transform = GetTransform();
    const engine::Quat rest = transform.Rotation();
    engine::Ref<engine::Transform> turned = transform;
    // A speed of 0 means no turn and avoids dividing by it; 60 degrees per second gives a turn of
    // 360 / 60 = 6 s.
    if (_rotateSpeed != 0) {
        engine::Tweens::Float(
            &transform, 0, kFullTurn, kFullTurn / _rotateSpeed,
            [turned, rest](float degrees) {
                if (engine::Transform* t = turned.Get())
                    t->SetRotation(engine::math::AngleAxis(degrees, engine::math::kUp) * rest);
            })
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
    }
    engine::Vec3 top = transform.LocalPosition();
    top.y += _floatingHeight;
    engine::Tweens::MoveLocal(transform, top, _floatingTime)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
