/*
 * Keeps the lists of living and finished units and turns changes among the collectors into raid
 * results. A collector's death and a collector's finish both lead to the same size comparison,
 * since either can make the two counts meet. Enemy and soldier changes just update their lists.
 */
#include "game/battle/GameBalance.h"

#include "game/civilians/Collector.h"
#include "game/core/Game.h"
#include "game/core/IDamageableEnemy.h"
#include "game/enemies/Enemy.h"

namespace {

// Skips entries whose object is gone, so the result can be shorter than the list.
template <class T>
std::vector<T*> LiveCopy(const std::vector<engine::Ref<T>>& list) {
    std::vector<T*> alive;
    alive.reserve(list.size());
    for (const auto& entry : list) {
        if (T* item = entry.Get())
            alive.push_back(item);
    }
    return alive;
}

}  // namespace

GameBalance* GameBalance::Instance() {
    return _instance.Get();
}

void GameBalance::Awake() {
    _instance = this;
}

std::vector<Enemy*> GameBalance::AliveEnemies() const {
    return LiveCopy(_enemies);
}

std::vector<Collector*> GameBalance::AliveCivilians() const {
    return LiveCopy(_civilians);
}

std::vector<IDamageableEnemy*> GameBalance::DamageableEnemies() const {
    return LiveCopy(_damageableEnemies);
}

void GameBalance::AddEnemy(Enemy& enemy) {
    _enemies.emplace_back(enemy);
}

void GameBalance::OnEnemyDie(Enemy& enemy) {
    RemoveFirst(_enemies, &enemy);
}

void GameBalance::AddCivil(Collector& civil) {
    _civilians.emplace_back(civil);
}

void GameBalance::AddDamageableEnemy(IDamageableEnemy& damageable) {
    _damageableEnemies.emplace_back(damageable);
}

void GameBalance::OnDamageableEnemyDie(IDamageableEnemy& damageable) {
    RemoveFirst(_damageableEnemies, &damageable);
}

void GameBalance::OnCivilDie(Collector& civil) {
    RemoveFirst(_civilians, &civil);
    // The early return matters when nobody has finished: the comparison below would find 0 equal
    // to 0 and call WinGame.
    if (_civilians.empty()) {
        if (Game* game = Game::Instance())
            game->LoseGame();
        return;
    }
    WinWhenAllLivingFinished();
}

void GameBalance::OnCivilFinish(Collector& civil) {
    _finishCivilians.emplace_back(civil);
    WinWhenAllLivingFinished();
}

void GameBalance::OnCivilDamage(Enemy& enemy) {
    OnCivilDamaged.Raise(enemy);
}

void GameBalance::WinWhenAllLivingFinished() {
    // With 3 alive and 2 finished nothing happens yet; if the unfinished one dies, 2 equals 2 and
    // the raid is won.
    if (_finishCivilians.size() != _civilians.size())
        return;
    if (Game* game = Game::Instance())
        game->WinGame();
}
