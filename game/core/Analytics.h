#pragma once
// Parameter sets of the game's analytics events. They are formed and returned, and delivered
// nowhere: the build sends no analytics.
#include <map>
#include <string>
#include <variant>

using AnalyticsParams = std::map<std::string, std::variant<int, std::string>>;

class Analytics {
public:
    enum class LevelResult { win = 0, lose = 1 };

    // "level_number" -> level, the 1-based level number.
    static AnalyticsParams LevelStart(int level);
    // "level_number" -> level; "result" -> "win" or "lose".
    static AnalyticsParams LevelFinish(int level, LevelResult result);
    // Carries no parameters.
    static AnalyticsParams MinigunRepair();
    // "defender" -> defender.
    static AnalyticsParams DefenderRecruit(const std::string& defender);
};
