/*
 * Reacts to the carrier's trigger events: a loose item goes through PutItem, while a station
 * receives the backpack itself and can call PutItem or GetItem on it. _stackItems mirrors the
 * column from bottom to top, so an item's index also gives its height, and both methods bring the
 * two into step before they raise OnCountChange.
 */
#include "game/camp/Backpack.h"

#include "engine/core/GameObject.h"
#include "game/camp/IBackpackTriggerable.h"

void Backpack::Start() {
    IBackpackCarryable* carryable = GetComponentInParent<IBackpackCarryable>();
    _carryable = carryable;
    // Without a carrier no trigger events arrive, and the contents change only through direct
    // calls.
    if (!carryable)
        return;
    carryable->TriggerEnterAction().Subscribe(this, &Backpack::Carryable_OnTriggerEnter);
    carryable->TriggerExitAction().Subscribe(this, &Backpack::Carryable_OnTriggerExit);
}

engine::Vec3 Backpack::GetPlacePosition() const {
    return engine::math::kUp * (static_cast<float>(Count() - 1) * kPlaceHeight);
}

void Backpack::PutItem(CollectableItem& item) {
    // Added before the place is computed, because GetPlacePosition counts the new item: as the
    // third it goes (3 - 1) × 0.6 = 1.2 units up.
    if (item.IsStackInBackpack())
        _stackItems.emplace_back(item);
    if (engine::Transform* carry = _carryTransform.Get())
        item.PutIntoBackpack(*carry, GetPlacePosition());
    OnCountChange.Raise();
}

CollectableItem* Backpack::GetItem(CollectableType type) {
    for (size_t i = _stackItems.size(); i-- > 0;) {
        CollectableItem* item = _stackItems[i].Get();
        if (!item || item->CollectableType() != type)
            continue;
        _stackItems.erase(_stackItems.begin() + static_cast<std::ptrdiff_t>(i));
        // After the erase, index i holds the item that lay above the removed one, so the shift
        // down starts there.
        CloseGap(i);
        OnCountChange.Raise();
        return item;
    }
    return nullptr;
}

void Backpack::CloseGap(size_t removed) {
    const engine::Transform* carry = _carryTransform.Get();
    for (size_t i = removed; i < _stackItems.size(); ++i) {
        CollectableItem* item = _stackItems[i].Get();
        // An item still flying lands at the place it set out for.
        if (!item || item->GetTransform().Parent() != carry)
            continue;
        engine::Transform& transform = item->GetTransform();
        transform.SetLocalPosition(transform.LocalPosition() - engine::math::kUp * kPlaceHeight);
    }
}

void Backpack::Carryable_OnTriggerEnter(engine::Collider& other) {
    if (CollectableItem* item = other.GetComponent<CollectableItem>()) {
        if (!(IsFull() && item->IsStackInBackpack()))
            PutItem(*item);
        return;
    }
    if (IBackpackTriggerable* station = other.GetComponent<IBackpackTriggerable>())
        station->OnBackpackTriggerEnter(*this);
}

void Backpack::Carryable_OnTriggerExit(engine::Collider& other) {
    if (IBackpackTriggerable* station = other.GetComponent<IBackpackTriggerable>())
        station->OnBackpackTriggerExit(*this);
}
