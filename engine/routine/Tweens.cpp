/*
 * Builds the actions that tweens play and hands them to the current TweenManager. An action's
 * Begin takes the start state, Apply then writes the value for a progress `p`, and Distance tells
 * how far apart start and end are. Every factory goes through AddTween, which passes on the
 * target's id, while the actions for transforms hold a Ref and do nothing once it is empty. The
 * calls on a running tween only forward its handle or target to the manager.
 */
#include "engine/routine/Tweens.h"

#include <cmath>
#include <optional>

#include "engine/core/Transform.h"
#include "engine/routine/TweenManager.h"
#include "engine/routine/detail/TweenEffects.h"

namespace engine {

namespace {

// Written so that p == 0 and p == 1 give exactly `from` and `to`.
template <class T>
T Lerp(const T& from, const T& to, float p) {
    // `from + (to - from) * p` could miss `to` by a rounding error at p == 1. A `p` outside 0..1
    // extrapolates: from 2 to 10, p = 1.1 gives 10.8.
    return from * (1 - p) + to * p;
}

// Blends one Vec3 property, picked by a getter and setter. The two must belong to the same
// property and space, or the first Apply would make the target jump.
class TransformVectorAction final : public TweenAction {
public:
    using Getter = Vec3 (Transform::*)() const;
    using Setter = void (Transform::*)(const Vec3&);

    TransformVectorAction(Transform& target, Vec3 to, Getter get, Setter set)
        : _target(target), _to(to), _get(get), _set(set) {}

    void Begin() override {
        // Read here rather than in the constructor, so a delayed tween starts from where the
        // target is by then.
        if (Transform* t = _target.Get())
            _from = (t->*_get)();
    }
    void Apply(float p) override {
        if (Transform* t = _target.Get())
            (t->*_set)(Lerp(_from, _to, p));
    }
    // Means something only after Begin, as `_from` is zero until then. From (0, 0, 0) to (3, 4, 0)
    // it is 5.
    float Distance() const override { return math::Distance(_from, _to); }

private:
    Ref<Transform> _target;
    Vec3 _from{0};
    Vec3 _to;
    Getter _get;
    Setter _set;
};

// Turns to a fixed rotation, or to face a point. For a point, `_to` is unknown until Begin has
// seen where the target stands.
class RotateAction final : public TweenAction {
public:
    RotateAction(Transform& target, Quat to) : _target(target), _to(to) {}
    RotateAction(Transform& target, Vec3 lookAt) : _target(target), _lookAt(lookAt) {}

    void Begin() override {
        Transform* t = _target.Get();
        if (!t)
            return;
        _from = t->Rotation();
        if (!_lookAt)
            return;
        // Taken once: if the target moves during the tween, the end rotation stays the same.
        Vec3 forward = *_lookAt - t->Position();
        // A point on top of the target gives no direction to look in, so the end becomes the start
        // and the target does not turn.
        _to = math::Magnitude(forward) < math::kEpsilon ? _from : math::LookRotation(forward);
    }
    // The ends bypass slerp, so they are the stored rotations exactly, without rounding or the
    // sign flip slerp makes to go the short way.
    void Apply(float p) override {
        Transform* t = _target.Get();
        if (!t)
            return;
        // glm's slerp extrapolates, so overshooting eases turn past the end and back.
        t->SetRotation(p == 0 ? _from : p == 1 ? _to : glm::slerp(_from, _to, p));
    }
    float Distance() const override { return math::Angle(_from, _to); }

private:
    Ref<Transform> _target;
    Quat _from = math::Identity();
    Quat _to = math::Identity();
    std::optional<Vec3> _lookAt;
};

// Both ends are given at construction, so there is no Begin and a replay covers the same range.
class FloatAction final : public TweenAction {
public:
    FloatAction(float from, float to, std::function<void(float)> setter)
        : _from(from), _to(to), _setter(std::move(setter)) {}

    void Apply(float p) override {
        // Calling an empty std::function would throw.
        if (_setter)
            _setter(Lerp(_from, _to, p));
    }
    // Absolute, so a fade from 1 to 0 has length 1, not -1.
    float Distance() const override { return std::abs(_to - _from); }

private:
    float _from;
    float _to;
    std::function<void(float)> _setter;
};

// Has nothing to write: the tween serves only for its duration and its on-complete.
class WaitAction final : public TweenAction {
public:
    void Apply(float) override {}
};

// Takes over the action. A null target becomes a default ObjectId, which stands for a tween tied
// to no object.
TweenHandle AddTween(Object* target, float duration, std::unique_ptr<TweenAction> action) {
    return TweenManager::Current().Add(target ? target->Id() : ObjectId{}, duration,
                                       std::move(action));
}

}  // namespace

TweenHandle Tweens::Move(Transform& target, Vec3 to, float duration) {
    return AddTween(&target, duration,
                    std::make_unique<TransformVectorAction>(target, to, &Transform::Position,
                                                            &Transform::SetPosition));
}

TweenHandle Tweens::MoveLocal(Transform& target, Vec3 to, float duration) {
    return AddTween(&target, duration,
                    std::make_unique<TransformVectorAction>(target, to, &Transform::LocalPosition,
                                                            &Transform::SetLocalPosition));
}

TweenHandle Tweens::Jump(Transform& target, Vec3 endPosition, float jumpPower, int numJumps,
                         float duration) {
    return AddTween(&target, duration, MakeJumpAction(target, endPosition, jumpPower, numJumps));
}

// Whole turns are lost in the quaternion: from no rotation, 270 degrees about one axis turns 90
// the other way, and 360 does not turn at all.
TweenHandle Tweens::Rotate(Transform& target, Vec3 eulerTo, float duration) {
    return RotateQuat(target, math::Euler(eulerTo), duration);
}

TweenHandle Tweens::RotateQuat(Transform& target, Quat to, float duration) {
    return AddTween(&target, duration, std::make_unique<RotateAction>(target, to));
}

// Passing a Vec3 instead of a Quat picks the constructor that sets `_lookAt`.
TweenHandle Tweens::LookAt(Transform& target, Vec3 point, float duration) {
    return AddTween(&target, duration, std::make_unique<RotateAction>(target, point));
}

TweenHandle Tweens::Scale(Transform& target, Vec3 to, float duration) {
    return AddTween(&target, duration,
                    std::make_unique<TransformVectorAction>(target, to, &Transform::LocalScale,
                                                            &Transform::SetLocalScale));
}

// `duration` goes to the manager for timing and to the action for its swings: `vibrato` 10 over
// 0.5 seconds makes about 5.
TweenHandle Tweens::PunchScale(Transform& target, Vec3 punch, float duration, int vibrato,
                               float elasticity) {
    return AddTween(&target, duration,
                    MakePunchScaleAction(target, punch, duration, vibrato, elasticity));
}

TweenHandle Tweens::ShakeRotation(Transform& target, float duration, Vec3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    return AddTween(
        &target, duration,
        MakeShakeRotationAction(target, strength, duration, vibrato, randomness, fadeOut));
}

TweenHandle Tweens::Float(Object* target, float from, float to, float duration,
                          std::function<void(float)> setter) {
    return AddTween(target, duration, std::make_unique<FloatAction>(from, to, std::move(setter)));
}

// `fn` is the on-complete, so a plain Kill drops it and Kill with `complete` runs it early. No
// object's destruction stops it, so `fn` must check what it captures.
TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> fn, bool realTime) {
    return AddTween(nullptr, seconds, std::make_unique<WaitAction>())
        .SetRealTime(realTime)
        .OnComplete(std::move(fn));
}

bool Tweens::IsActive(TweenHandle handle) {
    return TweenManager::Current().IsActive(handle);
}

void Tweens::Kill(TweenHandle handle, bool complete) {
    TweenManager::Current().Kill(handle, complete);
}

void Tweens::Rewind(TweenHandle handle) {
    TweenManager::Current().Rewind(handle);
}

void Tweens::KillAll(const Object& target) {
    TweenManager::Current().KillAll(target);
}

void Tweens::RewindAll(const Object& target) {
    TweenManager::Current().RewindAll(target);
}

}  // namespace engine
