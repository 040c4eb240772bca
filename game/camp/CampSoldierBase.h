#pragma once
// CampSoldierBase: the camp's soldier base. Once unlocked it shows its soldiers at their places,
// a count text (owned / maximum) and a buy zone that sells one soldier at a time for a price that
// grows by _soldierIncreasePrice per soldier owned. Each soldier bought raises the saved
// "aliveSoldiers", which the raids read for their escort; a bought soldier walks from
// _spawnPoint to its place. A partial payment is saved under "campSoldierUnlockLeftPrice".
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/camp/CampSoldier.h"
#include "game/camp/CampUnlockBase.h"
#include "game/camp/ItemStack.h"
#include "game/camp/UnlockZone.h"

class CampSoldierBase : public CampUnlockBase {
    ENGINE_COMPONENT(CampSoldierBase)
public:
    void Fields(engine::FieldVisitor& v) override {
        CampUnlockBase::Fields(v);
        v("_buySoldierZone", _buySoldierZone);
        v("_spawnPoint", _spawnPoint);
        v("_soldierPlatz", _soldierPlatz);
        v("_soldierPrefab", _soldierPrefab);
        v("_soldierCountText", _soldierCountText);
        v("_soldierPrice", _soldierPrice);
        v("_soldierIncreasePrice", _soldierIncreasePrice);
        v("_maxSoldiers", _maxSoldiers);
    }

    const std::string& UnlockLeftPriceKey() const override;
    int SoldierCount() const { return _soldierCount; }
    int MaxSoldiers() const { return _maxSoldiers; }
    UnlockZone* BuySoldierZone() const { return _buySoldierZone.Get(); }

    int GetNextSoldierPrice() const;
    CampSoldier* SpawnSoldier(engine::Vec3 position, engine::Quat rotation);

protected:
    void StartBase() override;

private:
    engine::Ref<UnlockZone> _buySoldierZone;
    engine::Ref<engine::Transform> _spawnPoint;
    engine::Ref<ItemStack> _soldierPlatz;
    engine::Ref<CampSoldier> _soldierPrefab;
    engine::Ref<engine::Text> _soldierCountText;
    int _soldierPrice = 100;
    float _soldierIncreasePrice = 1.5f;
    int _maxSoldiers = 5;
    int _soldierCount = 0;

    void UpdateSoldierCountText();
    void CheckBuyableNextSoldier();
    void OnBuyPriceChange(int leftPrice);
    void OnSoldierBuy();
};
