/*
 * Rebuilds the camp's collectors from the save and sells further ones. StartBase reads the owned
 * count, arms the buy zone and puts up the tents already paid for. From then on the zone drives
 * the code through two callbacks: one stores what is still owed, the other books a finished
 * purchase and arms the zone again. _collectorCount is the shared state behind the text, the
 * price, the cap and the next tent's place.
 */
#include "game/camp/CampCollectorBase.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "game/core/KeySave.h"

const std::string& CampCollectorBase::UnlockLeftPriceKey() const {
    return KeySave::campCollectorBaseUnlockLeftPrice;
}

void CampCollectorBase::StartBase() {
    _collectorCount = KeySave::GetCount(KeySave::aliveCollectors, KeySave::kMostCollectors);
    UpdateCollectorCountText();
    CheckBuyableNextCollector();
    for (int i = 0; i < _collectorCount; ++i)
        SpawnTent(i, false);
}

void CampCollectorBase::UpdateCollectorCountText() {
    if (engine::Text* text = _collectorCountText.Get())
        text->SetText(CountText(_collectorCount, _maxSoldiers));
}

void CampCollectorBase::CheckBuyableNextCollector() {
    UnlockZone* zone = _buyCollectorZone.Get();
    if (!zone)
        return;
    if (_collectorCount >= _maxSoldiers) {
        zone->GetGameObject().SetActive(false);
        return;
    }
    // The callbacks hold a Ref instead of `this`, so a call that comes after the base is gone does
    // nothing.
    engine::Ref<CampCollectorBase> self(this);
    zone->Initialize(
        GetNextCollectorPrice(),
        [self](int leftPrice) {
            if (CampCollectorBase* base = self.Get())
                base->OnBuyPriceChange(leftPrice);
        },
        [self] {
            if (CampCollectorBase* base = self.Get())
                base->OnSoldierBuy();
        });
}

int CampCollectorBase::GetNextCollectorPrice() const {
    // Zero means no purchase is under way; anything else is the rest of a part-paid one and
    // replaces the computed price.
    const int left = KeySave::GetInt(KeySave::campCollectorUnlockLeftPrice);
    if (left != 0)
        return left;
    return GrowingPrice(_collectorPrice, _collectorIncreasePrice, _collectorCount);
}

void CampCollectorBase::OnBuyPriceChange(int leftPrice) {
    KeySave::SetInt(KeySave::campCollectorUnlockLeftPrice, leftPrice);
}

void CampCollectorBase::OnSoldierBuy() {
    ++_collectorCount;
    KeySave::SetInt(KeySave::aliveCollectors, _collectorCount);
    UpdateCollectorCountText();
    // Must be cleared before the zone is armed again, or GetNextCollectorPrice could return the
    // old remainder as the next price.
    KeySave::SetInt(KeySave::campCollectorUnlockLeftPrice, 0);
    CheckBuyableNextCollector();
    // Places count from 0: the purchase that raises the count to 3 fills place 2.
    SpawnTent(_collectorCount - 1, true);
}

void CampCollectorBase::SpawnTent(int id, bool withAnim) {
    const ItemStack* stack = _spawnStack.Get();
    if (!stack)
        return;
    engine::Vec3 position;
    engine::Quat rotation;
    stack->GetPosition(id, position, rotation);
    SpawnCollector(position, rotation, withAnim);
}

void CampCollectorBase::SpawnCollector(engine::Vec3 position, engine::Quat rotation,
                                       bool withAnim) {
    const engine::GameObject* tent = _tentPrefab.Get();
    if (!tent) {
        engine::Log::Error("CampCollectorBase \"" + GetGameObject().Name() +
                           "\" has no tent template");
        return;
    }
    engine::GameObject& copy = engine::Instantiate(*tent, position, rotation);
    if (withAnim)
        PopIn(copy.GetTransform(), kTentPopSeconds);
}
