#pragma once
// MoneyCollectableItem: a coin; its flight adds to the saved money.
#include "game/pickups/CurrencyCollectableItem.h"

class MoneyCollectableItem : public CurrencyCollectableItem {
    ENGINE_COMPONENT(MoneyCollectableItem)
protected:
    void BackpackPut() override;
};
