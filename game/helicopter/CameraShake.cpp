/*
 * Each shot starts a routine that drives the roll from the curve frame by frame. The routines
 * share one flag, which both marks a running shake and tells it to stop. Only a shake that runs
 * its full length resets the rotation.
 */
#include "game/helicopter/CameraShake.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

const engine::Vec3 kRollAxis{0, 0, 1};

}  // namespace

void CameraShake::ShootShake() {
    StartRoutine(Shake());
}

engine::Quat CameraShake::RollFor(float curveValue) {
    const engine::Quat from = engine::math::AngleAxis(-kMaxRoll, kRollAxis);
    const engine::Quat to = engine::math::AngleAxis(kMaxRoll, kRollAxis);
    // Maps -1, 0 and 1 to 0, 0.5 and 1; the middle gives no roll.
    const float t = (std::clamp(curveValue, -1.0f, 1.0f) + 1) / 2;
    return glm::normalize(from * (1 - t) + to * t);
}

engine::Routine CameraShake::Shake() {
    if (_shootShaking) {
        // The running shake sees the flag drop at its next step and leaves off.
        _shootShaking = false;
        // Without this wait the flag would be true again before the older loop looked, and both
        // would run on.
        co_await engine::NextFrame{};
    }
    _shootShaking = true;
    float t = 0;
    while (_shootShaking && t < 1) {
        t = std::clamp(t + engine::Time::UnscaledDeltaTime() / kDuration, 0.0f, 1.0f);
        if (engine::Transform* shaken = _shakeTransform.Get())
            shaken->SetLocalRotation(RollFor(_shootShakeCurve.Evaluate(t)));
        co_await engine::NextFrame{};
    }
    if (!_shootShaking)
        co_return;
    if (engine::Transform* shaken = _shakeTransform.Get())
        shaken->SetLocalRotation(engine::Quat(1, 0, 0, 0));
    _shootShaking = false;
}
