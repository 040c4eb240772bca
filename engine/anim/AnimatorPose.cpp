#include "engine/anim/AnimatorPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Fast at first, settling at the end, as a body meets the ground.
float FallEase(float t) {
    const float u = 1 - std::clamp(t, 0.0f, 1.0f);
    return 1 - u * u * u;
}

AnimatorPose::Offset Blend(const AnimatorPose::Offset& a, const AnimatorPose::Offset& b, float t) {
    return {a.height + (b.height - a.height) * t, a.pitch + (b.pitch - a.pitch) * t,
            a.roll + (b.roll - a.roll) * t};
}

}  // namespace

AnimatorPose::Offset AnimatorPose::Evaluate(const StatePose& pose, float normalizedTime) {
    const float t = std::max(0.0f, normalizedTime);
    const float fall = FallEase(t);
    Offset offset;
    offset.height =
        pose.bounceHeight * std::abs(std::sin(kPi * pose.bouncesPerPass * t)) - pose.sink * fall;
    offset.pitch = pose.leanDegrees + pose.fallDegrees * fall;
    offset.roll = pose.swayDegrees * std::sin(2 * kPi * t);
    return offset;
}

void AnimatorPose::Awake() {
    _restPosition = GetTransform().LocalPosition();
    _restRotation = GetTransform().LocalRotation();
}

AnimatorPose::Offset AnimatorPose::OffsetFor(const std::string& state, float normalizedTime) const {
    for (const StatePose& pose : _poses) {
        if (pose.state == state)
            return Evaluate(pose, normalizedTime);
    }
    return {};
}

void AnimatorPose::LateUpdate() {
    const Animator* animator = GetComponent<Animator>();
    if (!animator || !animator->Controller() || _layer >= animator->LayerCount())
        return;
    const AnimatorStateInfo current = animator->GetCurrentStateInfo(_layer);
    Offset offset = OffsetFor(current.name, current.normalizedTime);
    if (animator->IsInTransition(_layer)) {
        const AnimatorStateInfo next = animator->GetNextStateInfo(_layer);
        offset = Blend(offset, OffsetFor(next.name, next.normalizedTime),
                       animator->GetTransitionProgress(_layer));
    }
    Transform& transform = GetTransform();
    transform.SetLocalPosition(_restPosition + Vec3(0, offset.height, 0));
    transform.SetLocalRotation(_restRotation * math::Euler({offset.pitch, 0, offset.roll}));
}

}  // namespace engine
