/*
 * Builds the parameter maps from shared key constants, so that the start and finish of a level
 * report its number under the same key.
 */
#include "game/core/Analytics.h"

namespace {

const char* const kLevelNumber = "level_number";
const char* const kResult = "result";
const char* const kDefender = "defender";

std::string ResultName(Analytics::LevelResult result) {
    // Any value other than `win` is reported as "lose".
    return result == Analytics::LevelResult::win ? "win" : "lose";
}

}  // namespace

AnalyticsParams Analytics::LevelStart(int level) {
    return {{kLevelNumber, level}};
}

AnalyticsParams Analytics::LevelFinish(int level, LevelResult result) {
    return {{kLevelNumber, level}, {kResult, ResultName(result)}};
}

AnalyticsParams Analytics::MinigunRepair() {
    return {};
}

AnalyticsParams Analytics::DefenderRecruit(const std::string& defender) {
    return {{kDefender, defender}};
}
