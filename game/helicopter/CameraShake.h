#pragma once
// CameraShake: rolls the camera a little about its forward axis, once per minigun shot.
//
// A shake lasts kDuration seconds of real time and swings between -kMaxRoll and +kMaxRoll
// degrees as _shootShakeCurve (values -1 ... 1 over 0 ... 1) says. A new shake takes over from a
// running one, which ends at its next step without touching the rotation.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class CameraShake : public engine::Behaviour {
    ENGINE_COMPONENT(CameraShake)
public:
    static constexpr float kDuration = 0.2f;  // seconds, real time
    static constexpr float kMaxRoll = 0.5f;   // degrees either way

    void ShootShake();
    bool Shaking() const { return _shootShaking; }

    // The roll for a curve value of -1 ... 1: -kMaxRoll ... +kMaxRoll about local Z.
    static engine::Quat RollFor(float curveValue);

    void Fields(engine::FieldVisitor& v) override {
        v("_shakeTransform", _shakeTransform);
        v("_shootShakeCurve", _shootShakeCurve);
    }

private:
    engine::Ref<engine::Transform> _shakeTransform;
    engine::AnimationCurve _shootShakeCurve;
    bool _shootShaking = false;

    engine::Routine Shake();
};
