/*
 * Keeps no copy of the balances: each read goes to KeySave, so a wallet never written reads as 0.
 */
#include "game/core/Currency.h"

#include "game/core/KeySave.h"

int Currency::Money() {
    return KeySave::GetInt(KeySave::money);
}

void Currency::SetMoney(int value) {
    KeySave::SetInt(KeySave::money, value);
    OnMoneyChange.Raise(value);
}

int Currency::Gears() {
    return KeySave::GetInt(KeySave::gears);
}

void Currency::SetGears(int value) {
    KeySave::SetInt(KeySave::gears, value);
    OnGearsChange.Raise(value);
}
