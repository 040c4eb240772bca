#include "game/ui/raid/RaidStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/SceneManager.h"
#include "game/battle/GameBalance.h"
#include "game/core/Game.h"
#include "game/enemies/Enemy.h"
#include "game/hero/Player.h"

int RaidStats::EnemiesDown() {
    int down = 0;
    for (const Enemy* enemy : engine::SceneManager::FindObjectsOfType<Enemy>(true))
        down += enemy->IsDead();
    return down;
}

int RaidStats::CollectorsSaved() {
    const GameBalance* balance = GameBalance::Instance();
    return balance ? static_cast<int>(balance->AliveCivilians().size()) : 0;
}

RaidStats::LossReason RaidStats::Loss() {
    const Player* hero = Player::Instance();
    return hero && !hero->Alive() ? LossReason::hero : LossReason::column;
}

const char* RaidStats::LossText(LossReason reason) {
    return reason == LossReason::hero ? "THE HERO FELL" : "THE COLUMN FELL";
}

std::string RaidStats::TimeText(double seconds) {
    const long whole = std::lround(std::floor(std::max(0.0, seconds)));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

std::string RaidStats::Summary() {
    const Game* game = Game::Instance();
    return "TIME " + TimeText(game ? game->RaidSeconds() : 0) + "\nENEMIES DOWN " +
           std::to_string(EnemiesDown()) + "\nCOLLECTORS SAVED " +
           std::to_string(CollectorsSaved());
}
