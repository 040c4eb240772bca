#include "game/core/Currency.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/core/KeySave.h"

namespace {

// A wallet below zero can only come from an edited or damaged store. It reads as empty, and the
// store keeps its value until the game writes the wallet. One line each time it is found so.
int SavedWallet(const std::string& key, std::optional<int>& warnedValue) {
    const int value = KeySave::GetInt(key);
    if (value >= 0) {
        warnedValue.reset();
        return value;
    }
    if (warnedValue != value) {
        warnedValue = value;
        engine::Log::Warning("Saved \"" + key + "\" is " + std::to_string(value) +
                             ", below zero: reading it as 0");
    }
    return 0;
}

std::optional<int> warnedMoney;
std::optional<int> warnedGears;

}  // namespace

int Currency::Money() {
    return SavedWallet(KeySave::money, warnedMoney);
}

void Currency::SetMoney(int value) {
    KeySave::SetInt(KeySave::money, value);
    OnMoneyChange.Raise(value);
}

int Currency::Gears() {
    return SavedWallet(KeySave::gears, warnedGears);
}

void Currency::SetGears(int value) {
    KeySave::SetInt(KeySave::gears, value);
    OnGearsChange.Raise(value);
}
