#include "game/hero/MaceHead.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/enemies/Enemy.h"
#include "game/world/Barrel.h"
#include "game/world/DestroyableCar.h"

namespace {
constexpr const char* kEnemyTag = "Enemy";
}

void MaceHead::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject& other = collision.collider->GetGameObject();
    if (other.Tag() == kEnemyTag) {
        if (Enemy* enemy = StruckEnemyOf(*collision.collider))
            StrikeEnemy(*enemy, collision);
        return;
    }
    if (auto* car = other.GetComponent<DestroyableCar>()) {
        if (Striking())
            car->MaceHit(Force());
    } else if (auto* barrel = other.GetComponent<Barrel>()) {
        if (Striking())
            barrel->Hit();
    }
}
