#include "game/core/KeySave.h"

#include <algorithm>
#include <climits>

#include "engine/prefs/Prefs.h"

namespace {

// A saved count at the end of the int range stays there rather than wrapping to its opposite.
int Saturated(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

int KeySave::GetInt(const std::string& key) {
    return engine::Prefs::GetInt(key, 0);
}

void KeySave::SetInt(const std::string& key, int value) {
    engine::Prefs::SetInt(key, value);
}

void KeySave::AddInt(const std::string& key, int value) {
    SetInt(key, Saturated(static_cast<long long>(GetInt(key)) + value));
}

void KeySave::SubstractInt(const std::string& key, int value) {
    SetInt(key, Saturated(static_cast<long long>(GetInt(key)) - value));
}
