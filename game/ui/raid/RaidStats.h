#pragma once
// RaidStats: what the end screens tell of the raid of the current scene, read when asked.
#include <string>

class RaidStats {
public:
    enum class LossReason { column, hero };

    // Enemies of the scene that have fallen.
    static int EnemiesDown();
    // Collectors still alive.
    static int CollectorsSaved();
    // The hero fell when a hero raid's hero is dead; otherwise the column did.
    static LossReason Loss();
    static const char* LossText(LossReason reason);
    // "M:SS", seconds rounded down.
    static std::string TimeText(double seconds);
    // Time, enemies down and collectors saved, one a line.
    static std::string Summary();
};
