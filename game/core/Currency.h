#pragma once
// The wallet: money and gears, kept in the saved "money" and "gears" keys.
//
// A change is always read, compute, write the full new value. A write stores first and raises
// the change event afterwards with the new value, so a handler that reads the wallet sees it.
// Nothing is clamped: negative values are stored and reported as given.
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
