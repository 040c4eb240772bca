/*
 * Keeps the lists of living members and turns collector deaths and arrivals into the end of the
 * raid. Each death or arrival updates its list first and then compares the counts. The verdict
 * goes to the current Game, if there is one.
 */
#include "game/core/GameBalance.h"

#include "game/core/Game.h"

GameBalance* GameBalance::Instance() {
    return _instance.Get();
}

void GameBalance::Awake() {
    _instance = this;
}

std::vector<IDamageableEnemy*> GameBalance::DamageableEnemies() const {
    return LiveCopy<IDamageableEnemy>(_damageableEnemies);
}

void GameBalance::AddEnemy(IHealthable& enemy) {
    _enemies.emplace_back(enemy);
}

void GameBalance::OnEnemyDie(IHealthable& enemy) {
    RemoveFirst(_enemies, &enemy);
}

void GameBalance::AddCivil(IDamageableEnemy& civil) {
    _civilians.emplace_back(civil);
}

void GameBalance::AddDamageableEnemy(IDamageableEnemy& damageable) {
    _damageableEnemies.emplace_back(damageable);
}

void GameBalance::OnDamageableEnemyDie(IDamageableEnemy& damageable) {
    RemoveFirst(_damageableEnemies, &damageable);
}

void GameBalance::OnCivilDie(IDamageableEnemy& civil) {
    RemoveFirst(_civilians, &civil);
    // This must come before the count comparison: with nobody finished and nobody left, 0 equals 0
    // would win the raid.
    if (_civilians.empty()) {
        if (Game* game = Game::Instance())
            game->LoseGame();
        return;
    }
    WinWhenAllLivingFinished();
}

void GameBalance::OnCivilFinish(IDamageableEnemy& civil) {
    _finishCivilians.emplace_back(civil);
    WinWhenAllLivingFinished();
}

void GameBalance::OnCivilDamage(Enemy& enemy) {
    OnCivilDamaged.Raise(enemy);
}

void GameBalance::WinWhenAllLivingFinished() {
    // With 3 alive and 2 finished, the death of the third leaves 2 and 2, which wins.
    if (_finishCivilians.size() != _civilians.size())
        return;
    if (Game* game = Game::Instance())
        game->WinGame();
}
