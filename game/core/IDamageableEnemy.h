#pragma once
// A target that enemies seek and strike: collectors and soldiers.
namespace engine {
class Transform;
}
class Enemy;

class IDamageableEnemy {
public:
    virtual ~IDamageableEnemy() = default;

    // Where the target stands: enemies measure distances to it and walk to it.
    virtual engine::Transform& TargetTransform() const = 0;
    // `enemy` hits the target for `damage` hit points; `punch` is false for a melee strike and
    // true for a vomit projectile.
    virtual void EnemyHit(Enemy& enemy, float damage, bool punch) = 0;
};
