#pragma once
// EnemyMoveZone: a trigger volume that releases its enemies at once when a collector (or the mace
// hero) enters it. It fires once: its object switches off, and each enemy sets off after its own
// random delay of up to kMaxReleaseDelay seconds of real time. A released enemy takes its target at
// its next search.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Enemy;

class EnemyMoveZone : public engine::Behaviour {
    ENGINE_COMPONENT(EnemyMoveZone)
public:
    static constexpr float kMaxReleaseDelay = 0.5f;

    // Enemies register at their creation, in that order.
    void AddEnemy(Enemy& enemy);
    void Activate();

    size_t EnemyCount() const { return _enemies.size(); }
    bool Fired() const { return _fired; }

private:
    std::vector<engine::Ref<Enemy>> _enemies;
    bool _fired = false;
};
