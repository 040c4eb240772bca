#pragma once
// GearCollectableItem: a gear; its flight adds to the saved gears.
#include "game/pickups/CurrencyCollectableItem.h"

class GearCollectableItem : public CurrencyCollectableItem {
    ENGINE_COMPONENT(GearCollectableItem)
protected:
    void BackpackPut() override;
};
