/*
 * An attack queues its throws as independent delayed calls and returns at once. Each call checks
 * the thrower again, then aims from its current position to the target's, so a moving target draws
 * three different directions. The projectile gets its damage and impulse through Init right after
 * it is created.
 */
#include "game/enemies/VomitEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/routine/Tweens.h"
#include "game/enemies/VomitProjectile.h"

namespace {

constexpr float kNoLength = 1e-5f;

}  // namespace

void VomitEnemy::Attack() {
    for (int i = 0; i < kThrows; ++i) {
        // The delays are 0, 0.2 and 0.4 seconds; the first throw also goes through the scheduler.
        engine::Tweens::DelayedCall(
            kThrowInterval * static_cast<float>(i),
            [self = engine::Ref<VomitEnemy>(this)] {
                VomitEnemy* thrower = self.Get();
                if (thrower && !thrower->IsDead())
                    thrower->SpawnVomit();
            },
            true);
    }
}

void VomitEnemy::SpawnVomit() {
    const engine::Transform* target = _targetObject.Get();
    if (!target)
        return;
    const VomitProjectile* prefab = _vomitPrefab.Get();
    const engine::Transform* shootPoint = _shootPoint.Get();
    if (!prefab || !shootPoint) {
        engine::Log::Error("VomitEnemy '" + Name() + "' has no projectile or shoot point");
        return;
    }
    const engine::Vec3 toTarget = target->Position() - GetTransform().Position();
    // Normalizing a near-zero vector would divide by almost nothing, so a target on the thrower's
    // own spot gives a zero direction and hence no impulse.
    const engine::Vec3 direction = engine::math::Magnitude(toTarget) <= kNoLength
                                       ? engine::Vec3{0}
                                       : engine::math::Normalized(toTarget);
    VomitProjectile& projectile =
        engine::Instantiate(*prefab, shootPoint->Position(), engine::math::LookRotation(direction));
    projectile.Init(*this, direction, _damage, _shootForce);
}
