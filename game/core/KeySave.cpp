/*
 * Reads and writes saved integers through engine::Prefs; the other helpers build on GetInt and
 * SetInt.
 */
#include "game/core/KeySave.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/SaturatingInt.h"

int KeySave::GetInt(const std::string& key) {
    return engine::Prefs::GetInt(key, 0);
}

int KeySave::GetCount(const std::string& key, int most) {
    const int stored = GetInt(key);
    // A negative `most` counts as 0, because std::clamp needs its lower bound not to exceed the
    // upper.
    const int top = std::max(most, 0);
    const int used = std::clamp(stored, 0, top);
    if (used != stored)
        engine::Log::Warning("Saved \"" + key + "\" is " + std::to_string(stored) +
                             ", outside 0 ... " + std::to_string(top) + ": using " +
                             std::to_string(used));
    return used;
}

void KeySave::SetInt(const std::string& key, int value) {
    engine::Prefs::SetInt(key, value);
}

void KeySave::AddInt(const std::string& key, int value) {
    SetInt(key, SaturatingAdd(GetInt(key), value));
}

void KeySave::SubstractInt(const std::string& key, int value) {
    // Widened before subtracting, since the difference may not fit an int: 0 minus -2147483648 is
    // 2147483648, one above the largest int.
    SetInt(key, SaturatedInt(static_cast<long long>(GetInt(key)) - value));
}
