#pragma once
// CurrencyCollectableItem: an item worth `_countInItem` of a currency. The wallet is credited the
// moment its flight begins; at the landing the item goes back to its object pool, ready to be
// handed out as new.
#include "game/pickups/CollectableItem.h"

class CurrencyCollectableItem : public CollectableItem {
public:
    void Fields(engine::FieldVisitor& v) override {
        CollectableItem::Fields(v);
        v("_countInItem", _countInItem);
    }

    bool IsStackInBackpack() const override { return false; }
    int CountInItem() const override { return _countInItem; }

protected:
    void Awake() override;
    // Adds `_countInItem` to the item's currency.
    virtual void BackpackPut() = 0;

    int _countInItem = 1;

private:
    void BackpackPutAnimEnd();
};
