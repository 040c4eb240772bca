#include "game/pickups/GearCollectableItem.h"

#include "game/core/Currency.h"

void GearCollectableItem::BackpackPut() {
    Currency::SetGears(Currency::Gears() + _countInItem);
}
