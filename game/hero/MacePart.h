#pragma once
// MacePart: what the mace's head and its chain links share: the part's velocity smoothed over the
// physics steps, the striking test on it, and the Force of a hit. A part strikes while its
// smoothed speed exceeds kStrikingSpeed; Force is the direction of its current velocity x the
// smoothed speed x its mass x `_massForceScale`.
//
// Needs a Rigidbody on its object.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class Enemy;
namespace engine {
class Collider;
struct Collision;
}  // namespace engine

class MacePart : public engine::Behaviour {
public:
    static constexpr float kStrikingSpeed = 2;
    // Per second: how fast the smoothed velocity follows the real one.
    static constexpr float kSmoothing = 10;

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_massForceScale", _massForceScale);
    }

    engine::Vec3 SmoothImpulse() const { return _smoothImpulse; }
    void SetSmoothImpulse(engine::Vec3 velocity) { _smoothImpulse = velocity; }
    bool Striking() const;
    engine::Vec3 Force() const;

    // The living enemy an "Enemy" collider belongs to, or null: a tagged collider without an
    // Enemy on its object, or an enemy already dead, takes no hit.
    static Enemy* StruckEnemyOf(const engine::Collider& collider);

protected:
    void Awake() override;
    void FixedUpdate() override;

    // MaceHit on `enemy` at the collision's first contact point, when this part strikes.
    void StrikeEnemy(Enemy& enemy, const engine::Collision& collision) const;

private:
    float _massForceScale = 1;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Vec3 _smoothImpulse{0};
};
