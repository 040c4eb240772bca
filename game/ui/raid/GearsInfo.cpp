/*
 * Ties the counter label to the wallet's gears: enabling subscribes to their changes, disabling
 * unsubscribes.
 */
#include "game/ui/raid/GearsInfo.h"

#include "game/core/Currency.h"

namespace GameUI {

void GearsInfo::OnActivate() {
    Currency::OnGearsChange.Subscribe(static_cast<CurrencyInfo*>(this),
                                      &CurrencyInfo::Currency_OnValueChange);
    // Shown by hand, so the label is right before the first change.
    Currency_OnValueChange(Currency::Gears());
}

void GearsInfo::OnDeactivate() {
    Currency::OnGearsChange.Unsubscribe(static_cast<CurrencyInfo*>(this),
                                        &CurrencyInfo::Currency_OnValueChange);
}

}  // namespace GameUI
