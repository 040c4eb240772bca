/*
 * Reserves a gear item for one collector at a time. AssistCollector switches the collider off and
 * remembers the collector; its release or death leads to Reopen, which switches the collider on
 * again. The component's own enabled flag tells whether the job is still open: it is cleared once
 * the item is put away.
 */
#include "game/civilians/GearTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/civilians/Collector.h"

void GearTrigger::Awake() {
    _collider = GetComponent<engine::Collider>();
    _gear = GetComponentInChildren<CollectableItem>(true);
    CollectableItem* gear = _gear.Get();
    if (!gear) {
        engine::Log::Error("Gear trigger \"" + GetGameObject().Name() + "\" has no gear item");
        if (engine::Collider* collider = _collider.Get())
            collider->SetEnabled(false);
        SetEnabled(false);
        return;
    }
    gear->OnBackpackPut.Subscribe(this, &GearTrigger::Gear_OnBackpackPut);
}

void GearTrigger::Gear_OnBackpackPut() {
    SetEnabled(false);
}

void GearTrigger::AssistCollector(Collector& collector) {
    if (engine::Collider* collider = _collider.Get())
        collider->SetEnabled(false);
    _assigned = collector;
    collector.OnDie.Subscribe(this, &GearTrigger::Collector_OnDie);
}

void GearTrigger::ReleaseCollector(Collector& collector) {
    // Only the collector now assigned can hand the job back.
    if (_assigned.Get() != &collector)
        return;
    // Unsubscribed first, so that a later death of this collector cannot reopen a trigger that by
    // then serves another.
    collector.OnDie.Unsubscribe(this, &GearTrigger::Collector_OnDie);
    Reopen();
}

void GearTrigger::Collector_OnDie() {
    Reopen();
}

// A done trigger (the item taken) stays closed.
void GearTrigger::Reopen() {
    _assigned.Reset();
    if (!Enabled())
        return;
    if (engine::Collider* collider = _collider.Get())
        collider->SetEnabled(true);
}
