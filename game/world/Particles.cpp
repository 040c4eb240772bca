/*
 * Places effect copies in the world by two routes. Most effects go through Spawn, which
 * instantiates a fresh copy, while the blob is taken from the object pool. Where the spawner
 * limits the lifetime, it schedules the removal right after placing the copy.
 */
#include "game/world/Particles.h"

#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/pool/ObjectPool.h"

namespace {

engine::Quat Along(engine::Vec3 direction) {
    return engine::math::LookRotation(direction, engine::math::kUp);
}

}  // namespace

engine::GameObject* Particles::Spawn(const engine::Ref<engine::GameObject>& effect,
                                     engine::Vec3 point, engine::Quat rotation) {
    // An unset template is not an error: the effect is skipped, and null tells the impact methods
    // that there is nothing to remove later.
    const engine::GameObject* templ = effect.Get();
    if (!templ)
        return nullptr;
    return &engine::Instantiate(*templ, point, rotation);
}

void Particles::EnemyMaceHit(engine::Vec3 point, engine::Vec3 direction) {
    Spawn(_enemyMaceHit, point, Along(direction));
}

void Particles::EnemyMaceDie(engine::Vec3 point, engine::Vec3 direction) {
    Spawn(_enemyMaceDie, point, Along(direction));
}

void Particles::EnemyBlob(engine::Vec3 point) {
    const engine::GameObject* templ = _enemyBlob.Get();
    if (!templ)
        return;
    engine::GameObject& blob = engine::ObjectPool::Spawn(*templ, point, Along(engine::math::kUp));
    // A pooled object must go back through Despawn; Destroy would take it away from the pool
    // instead of leaving it for reuse.
    engine::ObjectPool::Despawn(blob, kBlobLifetime);
}

void Particles::Explosion(engine::Vec3 point) {
    Spawn(_explosion, point, engine::math::Identity());
}

void Particles::BulletImpact(engine::Vec3 point, engine::Vec3 direction) {
    // The delayed Destroy needs a real copy, hence the null check.
    if (engine::GameObject* impact = Spawn(_bulletImpact, point, Along(direction)))
        engine::Destroy(*impact, kImpactLifetime);
}

void Particles::BulletBloodImpact(engine::Vec3 point, engine::Vec3 direction) {
    if (engine::GameObject* impact = Spawn(_bulletBloodImpact, point, Along(direction)))
        engine::Destroy(*impact, kImpactLifetime);
}
