#pragma once
// RaidStats: what the end screens tell of the raid of the current scene, read when asked.
#include <string>

#include "game/core/Game.h"

class RaidStats {
public:
    // Enemies of the scene that have fallen.
    static int EnemiesDown();
    // Collectors still alive.
    static int CollectorsSaved();
    // What the lose screen says of the raid's loss.
    static const char* LossText(Game::LossReason reason);
    // "M:SS", seconds rounded down.
    static std::string TimeText(double seconds);
    // Time, enemies down and collectors saved, one a line.
    static std::string Summary();
};
