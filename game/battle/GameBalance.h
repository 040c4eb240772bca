#pragma once
// GameBalance: the raid's register of who is alive, and the judge of its normal end.
//
// Enemies, collectors and soldiers enter on their first frame and leave when they die;
// collectors also report reaching the finish. The raid is won once as many collectors have
// finished as are alive, and lost when no collector is left. The registry never looks at the
// raid state: Game ignores every end after the first.
//
// Lists keep insertion order and duplicates and are never cleared. Every read builds a fresh
// array of the entries that still live.
#include <algorithm>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class Collector;
class Enemy;
class IDamageableEnemy;

class GameBalance : public engine::Behaviour {
    ENGINE_COMPONENT(GameBalance)
public:
    // The registry created last, or null when none lives.
    static GameBalance* Instance();

    std::vector<Enemy*> AliveEnemies() const;
    void AddEnemy(Enemy& enemy);
    void OnEnemyDie(Enemy& enemy);

    std::vector<Collector*> AliveCivilians() const;
    std::vector<IDamageableEnemy*> DamageableEnemies() const;

    void AddCivil(Collector& civil);
    void AddDamageableEnemy(IDamageableEnemy& damageable);
    void OnDamageableEnemyDie(IDamageableEnemy& damageable);
    // Removes the collector from the living; may win or lose the raid.
    void OnCivilDie(Collector& civil);
    // Counts the collector as finished (twice if reported twice); may win the raid.
    void OnCivilFinish(Collector& civil);
    // A collector survived a melee strike of `enemy`.
    void OnCivilDamage(Enemy& enemy);

    engine::Event<Enemy&> OnCivilDamaged;

protected:
    void Awake() override;

private:
    static inline engine::Ref<GameBalance> _instance;

    std::vector<engine::Ref<Enemy>> _enemies;
    std::vector<engine::Ref<Collector>> _civilians;
    std::vector<engine::Ref<Collector>> _finishCivilians;
    std::vector<engine::Ref<IDamageableEnemy>> _damageableEnemies;

    template <class T, class U>
    static void RemoveFirst(std::vector<engine::Ref<T>>& list, U* item) {
        auto it = std::find_if(list.begin(), list.end(),
                               [item](const engine::Ref<T>& entry) { return entry == item; });
        if (it != list.end())
            list.erase(it);
    }
    // Every collector still alive has reached the finish.
    void WinWhenAllLivingFinished();
};
