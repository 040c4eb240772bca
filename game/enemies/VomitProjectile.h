#pragma once
// VomitProjectile: a thrown blob with a rigid body and a trigger collider. It hurts the fighter it
// touches (collectors' only collider is a trigger, so a target counts whatever its collider),
// splashes on anything solid, passes through other trigger volumes and through its own thrower,
// and is gone after kLifetime seconds if nothing stopped it.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Enemy;

class VomitProjectile : public engine::Behaviour {
    ENGINE_COMPONENT(VomitProjectile)
public:
    static constexpr float kLifetime = 5;
    static constexpr float kSplashLifetime = 5;

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("hitEffect", hitEffect);
    }

    // Arms a freshly made projectile: an impulse of `direction` x `force`.
    void Init(Enemy& enemy, engine::Vec3 direction, float damage, float force);

    void OnTriggerEnter(engine::Collider& other) override;

    engine::Ref<engine::GameObject> hitEffect;

private:
    engine::Ref<Enemy> _enemy;
    float _damage = 0;
    bool _spent = false;

    bool Ignores(const engine::Collider& other) const;
    void Splash(const engine::Collider& other);
};
