/*
 * Rebuilds the squad from the saved count when the base opens, then sells further soldiers one by
 * one. StartBase puts the owned soldiers straight on their places; after that each completed
 * payment runs OnSoldierBuy, which saves the purchase, arms the zone again and sends the newcomer
 * walking. The text, the price and the place index all derive from _soldierCount, so it changes
 * before they are worked out.
 */
#include "game/camp/CampSoldierBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "game/core/KeySave.h"

const std::string& CampSoldierBase::UnlockLeftPriceKey() const {
    return KeySave::campSoldierBaseUnlockLeftPrice;
}

void CampSoldierBase::StartBase() {
    _soldierCount = KeySave::GetCount(KeySave::aliveSoldiers, KeySave::kMostSoldiers);
    UpdateSoldierCountText();
    CheckBuyableNextSoldier();
    ItemStack* platz = _soldierPlatz.Get();
    for (int i = 0; i < _soldierCount && platz; ++i) {
        engine::Vec3 position;
        engine::Quat rotation;
        platz->GetPosition(i, position, rotation);
        SpawnSoldier(position, rotation);
    }
}

void CampSoldierBase::UpdateSoldierCountText() {
    if (engine::Text* text = _soldierCountText.Get())
        text->SetText(CountText(_soldierCount, _maxSoldiers));
}

void CampSoldierBase::CheckBuyableNextSoldier() {
    UnlockZone* zone = _buySoldierZone.Get();
    if (!zone)
        return;
    // Comparing with >= also closes the zone when the saved count starts out above _maxSoldiers.
    if (_soldierCount >= _maxSoldiers) {
        zone->GetGameObject().SetActive(false);
        return;
    }
    engine::Ref<CampSoldierBase> self(this);
    zone->Initialize(
        GetNextSoldierPrice(),
        [self](int leftPrice) {
            if (CampSoldierBase* base = self.Get())
                base->OnBuyPriceChange(leftPrice);
        },
        [self] {
            if (CampSoldierBase* base = self.Get())
                base->OnSoldierBuy();
        });
}

int CampSoldierBase::GetNextSoldierPrice() const {
    const int left = KeySave::GetInt(KeySave::campSoldierUnlockLeftPrice);
    if (left != 0)
        return left;
    // The growth is a factor, not a sum: with 100 and 1.5, a base owning 2 soldiers asks 100 × 1.5
    // × 1.5 = 225.
    return GrowingPrice(_soldierPrice, _soldierIncreasePrice, _soldierCount);
}

void CampSoldierBase::OnBuyPriceChange(int leftPrice) {
    KeySave::SetInt(KeySave::campSoldierUnlockLeftPrice, leftPrice);
}

void CampSoldierBase::OnSoldierBuy() {
    ++_soldierCount;
    KeySave::SetInt(KeySave::aliveSoldiers, _soldierCount);
    UpdateSoldierCountText();
    // Has to precede CheckBuyableNextSoldier, which would otherwise offer the next soldier for a
    // leftover nonzero rest.
    KeySave::SetInt(KeySave::campSoldierUnlockLeftPrice, 0);
    CheckBuyableNextSoldier();
    const engine::Transform* spawn = _spawnPoint.Get();
    const engine::Transform& from = spawn ? *spawn : GetTransform();
    CampSoldier* soldier = SpawnSoldier(from.Position(), from.Rotation());
    ItemStack* platz = _soldierPlatz.Get();
    if (!soldier || !platz)
        return;
    engine::Vec3 position;
    engine::Quat rotation;
    // Places count from 0, so the third soldier goes to place 2, the same one StartBase gives it
    // on the next load.
    platz->GetPosition(_soldierCount - 1, position, rotation);
    soldier->MoveToPlatz(position, rotation);
}

CampSoldier* CampSoldierBase::SpawnSoldier(engine::Vec3 position, engine::Quat rotation) {
    const CampSoldier* prefab = _soldierPrefab.Get();
    if (!prefab) {
        engine::Log::Error("CampSoldierBase \"" + GetGameObject().Name() +
                           "\" has no soldier template");
        return nullptr;
    }
    return &engine::Instantiate(*prefab, position, rotation);
}
