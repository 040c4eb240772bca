/*
 * Adds the item's count to the gear balance through SaturatingAdd, not plain addition.
 */
#include "game/pickups/GearCollectableItem.h"

#include "game/core/Currency.h"
#include "game/core/SaturatingInt.h"

void GearCollectableItem::BackpackPut() {
    Currency::SetGears(SaturatingAdd(Currency::Gears(), _countInItem));
}
