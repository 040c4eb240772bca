/*
 * Works out the end screens' figures on demand from the current scene and keeps no state of its
 * own. Summary joins them into one text; without a Game the time reads 0:00, and without a
 * GameBalance the saved collectors read 0.
 */
#include "game/ui/raid/RaidStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/SceneManager.h"
#include "game/civilians/Collector.h"
#include "game/core/Game.h"
#include "game/core/GameBalance.h"
#include "game/core/IThreat.h"

int RaidStats::EnemiesDown() {
    int down = 0;
    for (const IThreat* enemy : engine::SceneManager::FindObjectsOfType<IThreat>(true))
        down += enemy->Fallen();
    return down;
}

int RaidStats::CollectorsSaved() {
    const GameBalance* balance = GameBalance::Instance();
    return balance ? static_cast<int>(balance->AliveCivilians().size()) : 0;
}

const char* RaidStats::LossText(Game::LossReason reason) {
    switch (reason) {
        case Game::LossReason::hero:
            return "THE HERO FELL";
        case Game::LossReason::restart:
            return "RAID GIVEN UP";
        // Leaves the switch for the shared return, which also covers a value outside the enum, so
        // the result is never null.
        case Game::LossReason::column:
            break;
    }
    return "THE COLUMN FELL";
}

std::string RaidStats::TimeText(double seconds) {
    // Negative times count as 0. 59.9 stays 0:59 and 125.7 gives 2:05; minutes run on past 59, as
    // there is no hour part.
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
