/*
 * Turns the state times of an Animator into small movements of the model's local transform. Awake
 * stores the rest transform; LateUpdate then reads the current state, and the next one during a
 * cross-fade, evaluates their poses and writes rest plus offset. Poses name their states, so a
 * table from state index to pose index is built per controller and rebuilt when the controller or
 * the poses change.
 */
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
    // The part of the fall still to go, cubed below. At t = 0.5 it is 0.5, so the fall is already
    // 1 - 0.125 = 0.875 done; past 1 it stays complete.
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
    // The absolute value turns both halves of the sine into hops. With two bounces per pass the
    // model touches down at 0, 0.5 and 1 and peaks at 0.25 and 0.75.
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

Animator* AnimatorPose::FindAnimator() {
    if (!_animator)
        _animator = GetComponent<Animator>();
    return _animator.Get();
}

void AnimatorPose::IndexPoses(const AnimatorController& controller) {
    const auto& states = controller.Layers()[static_cast<size_t>(_layer)].states;
    _poseOfState.assign(states.size(), -1);
    for (size_t s = 0; s < states.size(); ++s) {
        // The first pose naming the state wins; a state without one keeps -1 and stands at rest.
        for (size_t p = 0; p < _poses.size(); ++p) {
            if (_poses[p].state == states[s].name) {
                _poseOfState[s] = static_cast<int>(p);
                break;
            }
        }
    }
    _indexed = &controller;
}

AnimatorPose::Offset AnimatorPose::OffsetFor(int state, float normalizedTime) const {
    if (state < 0 || state >= static_cast<int>(_poseOfState.size()))
        return {};
    const int pose = _poseOfState[static_cast<size_t>(state)];
    return pose < 0 ? Offset{} : Evaluate(_poses[static_cast<size_t>(pose)], normalizedTime);
}

void AnimatorPose::LateUpdate() {
    const Animator* animator = FindAnimator();
    if (!animator || !animator->Controller() || _layer >= animator->LayerCount())
        return;
    // A null `_indexed`, left by SetPoses or Fields, also differs from the controller and so
    // forces a rebuild.
    if (_layer >= 0 && _indexed != animator->Controller())
        IndexPoses(*animator->Controller());
    const Animator::StateTime current = animator->CurrentStateTime(_layer);
    Offset offset = OffsetFor(current.state, current.normalizedTime);
    if (animator->IsInTransition(_layer)) {
        const Animator::StateTime next = animator->NextStateTime(_layer);
        offset = Blend(offset, OffsetFor(next.state, next.normalizedTime),
                       animator->GetTransitionProgress(_layer));
    }
    Transform& transform = GetTransform();
    // Starts from the stored rest transform, not the present one, or the offsets would add up
    // frame after frame.
    transform.SetLocalPosition(_restPosition + Vec3(0, offset.height, 0));
    transform.SetLocalRotation(_restRotation * math::Euler({offset.pitch, 0, offset.roll}));
}

}  // namespace engine
