#include "game/pickups/MoneyCollectableItem.h"

#include "game/core/Currency.h"

void MoneyCollectableItem::BackpackPut() {
    Currency::SetMoney(Currency::Money() + _countInItem);
}
