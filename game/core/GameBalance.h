#pragma once
// GameBalance: the raid's register of who is alive, and the judge of its normal end.
//
// Enemies, collectors and soldiers enter on their first frame and leave when they die;
// collectors also report reaching the finish. The raid is won once as many collectors have
// finished as are alive, and lost when no collector is left. The registry never looks at the
// raid state: Game ignores every end after the first.
//
// Lists keep insertion order and duplicates and are never cleared. Every read builds a fresh
// array of the entries that still live. Members are kept by the interfaces they fight through,
// so the registry sits below them; a read hands them back as the type they are.
#include <algorithm>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassCast.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include "game/core/IDamageableEnemy.h"
#include "game/core/IHealthable.h"

class Collector;
class Enemy;

class GameBalance : public engine::Behaviour {
    ENGINE_COMPONENT(GameBalance)
public:
    // The registry created last, or null when none lives.
    static GameBalance* Instance();

    template <class T = Enemy>
    std::vector<T*> AliveEnemies() const {
        return LiveCopy<T>(_enemies);
    }
    void AddEnemy(IHealthable& enemy);
    void OnEnemyDie(IHealthable& enemy);

    template <class T = Collector>
    std::vector<T*> AliveCivilians() const {
        return LiveCopy<T>(_civilians);
    }
    std::vector<IDamageableEnemy*> DamageableEnemies() const;

    void AddCivil(IDamageableEnemy& civil);
    void AddDamageableEnemy(IDamageableEnemy& damageable);
    void OnDamageableEnemyDie(IDamageableEnemy& damageable);
    // Removes the collector from the living; may win or lose the raid.
    void OnCivilDie(IDamageableEnemy& civil);
    // Counts the collector as finished (twice if reported twice); may win the raid.
    void OnCivilFinish(IDamageableEnemy& civil);
    // A collector survived a melee strike of `enemy`.
    void OnCivilDamage(Enemy& enemy);

    engine::Event<Enemy&> OnCivilDamaged;

protected:
    void Awake() override;

private:
    static inline engine::Ref<GameBalance> _instance;

    std::vector<engine::Ref<IHealthable>> _enemies;
    std::vector<engine::Ref<IDamageableEnemy>> _civilians;
    std::vector<engine::Ref<IDamageableEnemy>> _finishCivilians;
    std::vector<engine::Ref<IDamageableEnemy>> _damageableEnemies;

    template <class T, class I>
    static std::vector<T*> LiveCopy(const std::vector<engine::Ref<I>>& list) {
        std::vector<T*> alive;
        alive.reserve(list.size());
        for (const auto& entry : list) {
            if (T* item = engine::ClassCast<T>(entry.Get()))
                alive.push_back(item);
        }
        return alive;
    }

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
