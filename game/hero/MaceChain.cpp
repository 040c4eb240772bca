/*
 * Hands a living enemy it touches to the shared strike code, which checks the speed.
 */
#include "game/hero/MaceChain.h"

#include "engine/physics/Collision.h"
#include "game/enemies/Enemy.h"

void MaceChain::OnCollisionEnter(const engine::Collision& collision) {
    if (Enemy* enemy = StruckEnemyOf(*collision.collider))
        StrikeEnemy(*enemy, collision);
}
