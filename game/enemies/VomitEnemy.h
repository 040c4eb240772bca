#pragma once
// VomitEnemy: an enemy that throws three projectiles instead of striking, 0.2 s apart in real
// time, each aimed at where its target stands at that moment. Reach, cooldown and facing are the
// enemy's own; a throw falls away when the target is gone or the thrower has died meanwhile.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/VomitProjectile.h"

class VomitEnemy : public Enemy {
    ENGINE_COMPONENT(VomitEnemy)
public:
    static constexpr int kThrows = 3;
    static constexpr float kThrowInterval = 0.2f;

    void Fields(engine::FieldVisitor& v) override {
        Enemy::Fields(v);
        v("_shootForce", _shootForce);
        v("_shootPoint", _shootPoint);
        v("_vomitPrefab", _vomitPrefab);
    }

protected:
    void Attack() override;

private:
    float _shootForce = 15;
    engine::Ref<engine::Transform> _shootPoint;
    engine::Ref<VomitProjectile> _vomitPrefab;

    void SpawnVomit();
};
