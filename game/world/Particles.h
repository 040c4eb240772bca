#pragma once
// Particles: the raid's effect spawner. Callers pass a world point (and a direction where the
// effect has one); the spawner picks the template, the orientation and the lifetime.
//
// An effect "along a direction" has its forward axis on that direction and its up axis as close
// to world up as it allows; a zero direction leaves it unrotated. The mace effects and the
// explosion are never removed by the spawner: their templates end themselves.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Particles : public engine::Behaviour {
    ENGINE_COMPONENT(Particles)
public:
    // Seconds before a blob goes back to the pool and an impact is destroyed.
    static constexpr float kBlobLifetime = 5;
    static constexpr float kImpactLifetime = 5;

    // The spawner created last, or null.
    static Particles* Instance() { return _instance.Get(); }

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_enemyMaceHit", _enemyMaceHit);
        v("_enemyMaceDie", _enemyMaceDie);
        v("_enemyBlob", _enemyBlob);
        v("_explosion", _explosion);
        v("_bulletImpact", _bulletImpact);
        v("_bulletBloodImpact", _bulletBloodImpact);
    }

    void EnemyMaceHit(engine::Vec3 point, engine::Vec3 direction);
    void EnemyMaceDie(engine::Vec3 point, engine::Vec3 direction);
    // Pooled, pointing straight up, handed back after kBlobLifetime.
    void EnemyBlob(engine::Vec3 point);
    void Explosion(engine::Vec3 point);
    void BulletImpact(engine::Vec3 point, engine::Vec3 direction);
    void BulletBloodImpact(engine::Vec3 point, engine::Vec3 direction);

protected:
    void Awake() override { _instance = this; }

private:
    static inline engine::Ref<Particles> _instance;

    engine::Ref<engine::GameObject> _enemyMaceHit;
    engine::Ref<engine::GameObject> _enemyMaceDie;
    engine::Ref<engine::GameObject> _enemyBlob;
    engine::Ref<engine::GameObject> _explosion;
    engine::Ref<engine::GameObject> _bulletImpact;
    engine::Ref<engine::GameObject> _bulletBloodImpact;

    // A new copy of `effect` at the pose, or null when the template is not set.
    static engine::GameObject* Spawn(const engine::Ref<engine::GameObject>& effect,
                                     engine::Vec3 point, engine::Quat rotation);
};
