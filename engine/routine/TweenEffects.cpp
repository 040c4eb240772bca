/*
 * Implements the jump, punch and shake tweens as actions that the tween manager drives. Begin
 * captures the start pose once, and Apply computes the pose for a given progress from that
 * capture, not from the previous frame, so errors don't build up and a rewind replays the same
 * motion. Both do nothing once the target is gone. The Make functions turn a rate and a duration
 * into a fixed count of swings or shakes.
 */
#include "engine/routine/detail/TweenEffects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kMaxRandomness = 180;
// The first and last keys are rest, so a single shake would have no key in between and would not
// move.
constexpr int kMinShakes = 2;

// Swings or shakes in `duration` at `perSecond`, never fewer than `least`.
int CountOf(int perSecond, float duration, int least) {
    // 10 per second over 0.5 s gives 5. A zero or negative duration gives `least`.
    return std::max(least, static_cast<int>(std::lround(perSecond * std::max(0.0f, duration))));
}

class JumpAction final : public TweenAction {
public:
    JumpAction(Transform& target, Vec3 to, float power, int jumps)
        : _target(target), _to(to), _power(power), _jumps(std::max(1, jumps)) {}

    void Begin() override {
        if (Transform* t = _target.Get())
            _from = t->Position();
    }
    void Apply(float p) override {
        Transform* t = _target.Get();
        if (!t)
            return;
        Vec3 position = _from * (1 - p) + _to * p;
        // Each hop is a parabola over its share of the way; the last one lands at p == 1.
        float hops = math::Clamp01(p) * static_cast<float>(_jumps);
        float s = hops - std::floor(hops);
        // 4 * s * (1 - s) peaks at 1 when s is 0.5, making _power the hop height. With two jumps,
        // p = 0.25 is the top of the first and p = 0.5 its landing.
        position.y += _power * 4 * s * (1 - s);
        t->SetPosition(position);
    }
    // The straight line, without the height of the hops; it needs the start position read by
    // Begin.
    float Distance() const override { return math::Distance(_from, _to); }

private:
    Ref<Transform> _target;
    Vec3 _from{0};
    Vec3 _to;
    float _power;
    int _jumps;
};

class PunchScaleAction final : public TweenAction {
public:
    PunchScaleAction(Transform& target, Vec3 punch, int halfSwings, float elasticity)
        : _target(target),
          _punch(punch),
          _halfSwings(halfSwings),
          _elasticity(math::Clamp01(elasticity)) {}

    void Begin() override {
        if (Transform* t = _target.Get())
            _from = t->LocalScale();
    }
    void Apply(float p) override {
        Transform* t = _target.Get();
        if (!t)
            return;
        float q = math::Clamp01(p);
        // A sine that dies away linearly: out towards the punch, back past the start by the
        // elasticity's share, and so on, ending at rest.
        float swing = std::sin(q * static_cast<float>(_halfSwings) * kPi);
        if (swing < 0)
            swing *= _elasticity;
        t->SetLocalScale(q >= 1 ? _from : _from + _punch * (swing * (1 - q)));
    }

private:
    Ref<Transform> _target;
    Vec3 _from{1};
    Vec3 _punch;
    int _halfSwings;
    float _elasticity;
};

class ShakeRotationAction final : public TweenAction {
public:
    ShakeRotationAction(Transform& target, Vec3 strength, int shakes, float randomness,
                        bool fadeOut)
        : _target(target),
          _strength(strength),
          _shakes(shakes),
          _randomness(std::clamp(randomness, 0.0f, kMaxRandomness)),
          _fadeOut(fadeOut) {}

    void Begin() override {
        Transform* t = _target.Get();
        if (!t)
            return;
        _from = t->LocalRotation();
        BuildKeys();
    }
    void Apply(float p) override {
        Transform* t = _target.Get();
        if (!t)
            return;
        float q = math::Clamp01(p);
        if (q >= 1) {
            t->SetLocalRotation(_from);
            return;
        }
        float x = q * static_cast<float>(_shakes);
        // The product can round up to _shakes just before the end; the limit keeps _keys[i + 1]
        // inside the list.
        int i = std::min(static_cast<int>(x), _shakes - 1);
        float f = x - static_cast<float>(i);
        // With 4 shakes, q = 0.375 gives x = 1.5, halfway between keys 1 and 2.
        Vec3 offset = _keys[i] * (1 - f) + _keys[i + 1] * f;
        t->SetLocalRotation(_from * math::Euler(offset));
    }

private:
    Ref<Transform> _target;
    Quat _from = math::Identity();
    Vec3 _strength;
    int _shakes;
    float _randomness;
    bool _fadeOut;
    std::vector<Vec3> _keys;  // Euler offsets at the ends of the shakes; first and last are rest

    void BuildKeys() {
        _keys.assign(static_cast<size_t>(_shakes) + 1, Vec3(0));
        Vec3 direction = Random::OnUnitSphere();
        for (int i = 1; i < _shakes; ++i) {
            // With 4 shakes, fading gives the inner keys 0.75, 0.5 and 0.25 of the strength.
            float amplitude = _fadeOut ? 1 - static_cast<float>(i) / _shakes : 1;
            _keys[i] = _strength * direction * amplitude;
            // Swing back the other way, turned off the straight line by up to the randomness.
            Vec3 axis = glm::cross(direction, Random::OnUnitSphere());
            // The cross product vanishes when both vectors lie on one line, which leaves no axis
            // to turn about. The up vector is tried next; if direction is vertical too, right is
            // perpendicular to it.
            if (math::Magnitude(axis) < math::kEpsilon)
                axis = glm::cross(direction, math::kUp);
            if (math::Magnitude(axis) < math::kEpsilon)
                axis = math::kRight;
            direction =
                math::AngleAxis(Random::Range(-_randomness, _randomness), axis) * -direction;
        }
    }
};

}  // namespace

std::unique_ptr<TweenAction> MakeJumpAction(Transform& target, Vec3 endPosition, float jumpPower,
                                            int numJumps) {
    return std::make_unique<JumpAction>(target, endPosition, jumpPower, numJumps);
}

// The count is fixed here from `duration`; the action itself only sees progress.
std::unique_ptr<TweenAction> MakePunchScaleAction(Transform& target, Vec3 punch, float duration,
                                                  int vibrato, float elasticity) {
    return std::make_unique<PunchScaleAction>(target, punch, CountOf(vibrato, duration, 1),
                                              elasticity);
}

std::unique_ptr<TweenAction> MakeShakeRotationAction(Transform& target, Vec3 strength,
                                                     float duration, int vibrato, float randomness,
                                                     bool fadeOut) {
    return std::make_unique<ShakeRotationAction>(
        target, strength, CountOf(vibrato, duration, kMinShakes), randomness, fadeOut);
}

}  // namespace engine
