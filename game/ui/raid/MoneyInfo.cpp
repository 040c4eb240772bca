/*
 * Ties the inherited counter to money changes while active, and pushes the current sum once on
 * activation so the counter needn't wait for a change.
 */
#include "game/ui/raid/MoneyInfo.h"

#include "game/core/Currency.h"

namespace GameUI {

void MoneyInfo::OnActivate() {
    Currency::OnMoneyChange.Subscribe(static_cast<CurrencyInfo*>(this),
                                      &CurrencyInfo::Currency_OnValueChange);
    Currency_OnValueChange(Currency::Money());
}

void MoneyInfo::OnDeactivate() {
    Currency::OnMoneyChange.Unsubscribe(static_cast<CurrencyInfo*>(this),
                                        &CurrencyInfo::Currency_OnValueChange);
}

}  // namespace GameUI
