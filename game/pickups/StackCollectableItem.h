#pragma once
// StackCollectableItem: an item that stays with its carrier, stacked on the carrier's anchor,
// until a storage takes it back out (a fuel can).
#include "game/pickups/CollectableItem.h"

class StackCollectableItem : public CollectableItem {
    ENGINE_COMPONENT(StackCollectableItem)
public:
    bool IsStackInBackpack() const override { return true; }
};
