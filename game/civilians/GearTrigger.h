#pragma once
// GearTrigger: a trigger zone around a gear item lying on the level. The first walking collector
// that enters it is sent to fetch the item; the zone then stays closed to others until that one
// dies (it opens again) or anyone takes the item (the trigger is done for good).
//
// Needs: a trigger collider on its object and a CollectableItem on or below it. Without an item
// it logs one error line and stays inert.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/pickups/CollectableItem.h"

class Collector;

class GearTrigger : public engine::Behaviour {
    ENGINE_COMPONENT(GearTrigger)
public:
    // The guarded item; null for an inert trigger.
    CollectableItem* Gear() const { return _gear.Get(); }

    // Closes the zone while `collector` walks to the item.
    void AssistCollector(Collector& collector);
    // `collector` gave the job up: the zone opens again if the item still lies there.
    void ReleaseCollector(Collector& collector);

protected:
    void Awake() override;

private:
    engine::Ref<engine::Collider> _collider;
    engine::Ref<CollectableItem> _gear;
    engine::Ref<Collector> _assigned;

    void Gear_OnBackpackPut();
    void Collector_OnDie();
    void Reopen();
};
