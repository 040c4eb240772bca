/*
 * Init pushes the blob off and starts its lifetime; from then on trigger contacts decide its end.
 * The first contact that is not ignored marks it spent, deals damage if it can, splashes and
 * destroys it.
 */
#include "game/enemies/VomitProjectile.h"

#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/IDamageableEnemy.h"
#include "game/enemies/Enemy.h"

void VomitProjectile::Init(Enemy& enemy, engine::Vec3 direction, float damage, float force) {
    _enemy = enemy;
    _damage = damage;
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->AddForce(direction * force, engine::ForceMode::Impulse);
    engine::Destroy(GetGameObject(), kLifetime);
}

bool VomitProjectile::Ignores(const engine::Collider& other) const {
    const Enemy* thrower = _enemy.Get();
    // The null test matters: with the thrower gone, a collider without an Enemy would also compare
    // equal and be ignored.
    if (thrower && other.GetComponentInParent<Enemy>() == thrower)
        return true;
    return other.IsTrigger() && !other.GetComponent<IDamageableEnemy>();
}

void VomitProjectile::OnTriggerEnter(engine::Collider& other) {
    // One blob may touch several colliders before it is gone; the flag lets only the first count.
    if (_spent || Ignores(other))
        return;
    _spent = true;
    auto* target = other.GetComponent<IDamageableEnemy>();
    // Once the thrower is gone the blob still splashes but hurts nobody.
    if (Enemy* thrower = _enemy.Get(); target && thrower)
        target->EnemyHit(*thrower, _damage, true);
    Splash(other);
    engine::Destroy(GetGameObject());
}

void VomitProjectile::Splash(const engine::Collider& other) {
    const engine::GameObject* effect = hitEffect.Get();
    if (!effect)
        return;
    const engine::Vec3 point = other.ClosestPoint(GetTransform().Position());
    engine::Destroy(engine::Instantiate(*effect, point, engine::math::Identity()), kSplashLifetime);
}
