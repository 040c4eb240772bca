#pragma once
// Tweens: values that change smoothly over time, and calls that run after a delay.
//
// How to use: start a tween on a target and chain its options on the returned handle; keep the
// handle to kill or rewind it later.
//
//   TweenHandle h = Tweens::Move(transform, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack);
//   Tweens::Float(this, 0, 1, 0.3f, [this](float v) { ... }).SetRealTime(true).OnComplete(...);
//   Tweens::DelayedCall(2.0f, [door = Ref<Door>(this)] { if (door) door->Close(); });
//   Tweens::Kill(h);                  // stops where it is; Kill(h, true) jumps to the end
//   Tweens::KillAll(gameObject);      // every tween on the object or its components
//
// Tweens advance once per frame after routines, on scaled time unless SetRealTime(true). Start
// values are read when a tween starts (after its delay); a finished tween lands exactly on its
// end value. A tween whose target is destroyed ends silently, without its on-complete, and every
// tween ends when the scene unloads. Callbacks may start, kill or rewind tweens, their own
// included; capture Refs rather than pointers in callbacks that may outlive their owner.
// Transform tweens act on world position and rotation (Move, Jump, Rotate, LookAt) or on local
// values (MoveLocal, Scale, PunchScale, ShakeRotation). Rotations take the shortest way.
// Tweens on screen controls (a canvas group's fade) are in engine/ui/UiTweens.h.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Ease.h"
#include "engine/routine/Tween.h"

namespace engine {

class Transform;

class Tweens {
public:
    // Durations are seconds (or speeds, with SetSpeedBased); negative durations count as 0.
    static TweenHandle Move(Transform& target, Vec3 to, float duration);
    static TweenHandle MoveLocal(Transform& target, Vec3 to, float duration);
    // Moves to `endPosition` while hopping `numJumps` times (at least 1), each arc rising
    // `jumpPower` above the straight line along world up.
    static TweenHandle Jump(Transform& target, Vec3 endPosition, float jumpPower, int numJumps,
                            float duration);
    // To the world rotation of `eulerTo` (degrees); speed-based: degrees per second.
    static TweenHandle Rotate(Transform& target, Vec3 eulerTo, float duration);
    static TweenHandle RotateQuat(Transform& target, Quat to, float duration);
    // Turns to face the world `point`, as seen from where the target is when the tween starts.
    static TweenHandle LookAt(Transform& target, Vec3 point, float duration);
    static TweenHandle Scale(Transform& target, Vec3 to, float duration);
    // Kicks the scale by `punch` and springs back to the start scale. `vibrato` is how often per
    // second it turns round; `elasticity` (0..1) is how far a swing goes past the start, as a
    // share of `punch`.
    static TweenHandle PunchScale(Transform& target, Vec3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1);
    // Shakes the rotation by up to `strength` degrees per axis, `vibrato` shakes per second, each
    // turning up to `randomness` degrees (0..180) away from straight back; returns to the start
    // rotation. Directions come from engine::Random, so a seeded run repeats.
    static TweenHandle ShakeRotation(Transform& target, float duration, Vec3 strength,
                                     int vibrato = 10, float randomness = 90, bool fadeOut = true);
    // Feeds values from `from` to `to` to `setter`. With a `target` the tween ends silently once
    // that object is destroyed; without one (null) it runs until it completes or is killed.
    static TweenHandle Float(Object* target, float from, float to, float duration,
                             std::function<void(float)> setter);
    // Runs `fn` after `seconds` (scaled, or real with `realTime`): a tween with no target.
    static TweenHandle DelayedCall(float seconds, std::function<void()> fn, bool realTime = false);

    // True while the tween has not ended.
    static bool IsActive(TweenHandle handle);
    // Ends the tween where it is, or with `complete` at its end value with its on-complete (an
    // endless loop at the end of its current cycle).
    static void Kill(TweenHandle handle, bool complete = false);
    // Back to the start values and the start of the delay; the tween then plays again.
    static void Rewind(TweenHandle handle);
    // Every tween on `target`, or for a game object on it or one of its components.
    static void KillAll(const Object& target);
    static void RewindAll(const Object& target);
};

}  // namespace engine
