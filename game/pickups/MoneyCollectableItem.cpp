/*
 * Adds the item's count to the money balance through SaturatingAdd, not plain addition.
 */
#include "game/pickups/MoneyCollectableItem.h"

#include "game/core/Currency.h"
#include "game/core/SaturatingInt.h"

void MoneyCollectableItem::BackpackPut() {
    Currency::SetMoney(SaturatingAdd(Currency::Money(), _countInItem));
}
