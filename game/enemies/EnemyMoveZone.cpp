/*
 * Enemies are kept as references, and the first Activate gives every entry its own delayed
 * StartMoving; later calls return at once.
 */
#include "game/enemies/EnemyMoveZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/routine/Tweens.h"
#include "game/enemies/Enemy.h"

void EnemyMoveZone::AddEnemy(Enemy& enemy) {
    _enemies.emplace_back(enemy);
}

void EnemyMoveZone::Activate() {
    if (_fired)
        return;
    _fired = true;
    GetGameObject().SetActive(false);
    for (const engine::Ref<Enemy>& entry : _enemies) {
        // Each callback looks its enemy up only when the delay ends, so one gone by then is
        // skipped.
        engine::Tweens::DelayedCall(
            engine::Random::Range(0.0f, kMaxReleaseDelay),
            [entry] {
                if (Enemy* enemy = entry.Get())
                    enemy->StartMoving();
            },
            true);
    }
}
