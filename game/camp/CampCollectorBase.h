#pragma once
// CampCollectorBase: the camp's collector base. Once unlocked it shows one tent per collector
// bought, a count text (owned / maximum) and a buy zone that sells one collector at a time for a
// price that grows by _collectorIncreasePrice per collector owned. Each collector bought raises
// the saved "aliveCollectors": the raids add that many collectors to their column. A partial
// payment is saved under "campCollectorUnlockLeftPrice".
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/camp/CampUnlockBase.h"
#include "game/camp/ItemStack.h"
#include "game/camp/UnlockZone.h"

class CampCollectorBase : public CampUnlockBase {
    ENGINE_COMPONENT(CampCollectorBase)
public:
    static constexpr float kTentPopSeconds = 0.2f;

    void Fields(engine::FieldVisitor& v) override {
        CampUnlockBase::Fields(v);
        v("_buyCollectorZone", _buyCollectorZone);
        v("_spawnStack", _spawnStack);
        v("_tentPrefab", _tentPrefab);
        v("_collectorCountText", _collectorCountText);
        v("_collectorPrice", _collectorPrice);
        v("_collectorIncreasePrice", _collectorIncreasePrice);
        v("_maxSoldiers", _maxSoldiers);
    }

    const std::string& UnlockLeftPriceKey() const override;
    int CollectorCount() const { return _collectorCount; }
    int MaxCollectors() const { return _maxSoldiers; }
    UnlockZone* BuyCollectorZone() const { return _buyCollectorZone.Get(); }

    int GetNextCollectorPrice() const;
    void SpawnCollector(engine::Vec3 position, engine::Quat rotation, bool withAnim);

protected:
    void StartBase() override;

private:
    engine::Ref<UnlockZone> _buyCollectorZone;
    engine::Ref<ItemStack> _spawnStack;
    engine::Ref<engine::GameObject> _tentPrefab;
    engine::Ref<engine::Text> _collectorCountText;
    int _collectorPrice = 100;
    float _collectorIncreasePrice = 1.5f;
    int _maxSoldiers = 5;  // the most collectors that can be bought
    int _collectorCount = 0;

    void UpdateCollectorCountText();
    void CheckBuyableNextCollector();
    void SpawnTent(int id, bool withAnim);
    void OnBuyPriceChange(int leftPrice);
    void OnSoldierBuy();
};
