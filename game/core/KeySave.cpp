#include "game/core/KeySave.h"

#include "engine/prefs/Prefs.h"
#include "game/core/SaturatingInt.h"

int KeySave::GetInt(const std::string& key) {
    return engine::Prefs::GetInt(key, 0);
}

void KeySave::SetInt(const std::string& key, int value) {
    engine::Prefs::SetInt(key, value);
}

void KeySave::AddInt(const std::string& key, int value) {
    SetInt(key, SaturatingAdd(GetInt(key), value));
}

void KeySave::SubstractInt(const std::string& key, int value) {
    SetInt(key, SaturatedInt(static_cast<long long>(GetInt(key)) - value));
}
