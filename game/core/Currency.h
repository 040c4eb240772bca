#pragma once
// The wallet: money and gears, kept in the saved "money" and "gears" keys.
//
// A change is always read, compute, write the full new value. A write stores first and raises
// the change event afterwards with the new value, so a handler that reads the wallet sees it.
// Writes store what they are given; callers add with SaturatingAdd and check affordability
// first. A negative saved wallet (an edited or damaged store) reads as 0, with one warning line
// until the wallet reads zero or more again.
#include "engine/core/Event.h"

class Currency {
public:
    static int Money();
    static void SetMoney(int value);
    static int Gears();
    static void SetGears(int value);

    // Raised on every write, even of the value already held.
    static inline engine::Event<int> OnMoneyChange;
    static inline engine::Event<int> OnGearsChange;
};
