#pragma once
// Backpack: the column of items on the camp character's back. Walking into a loose item puts it
// in; walking into a station (IBackpackTriggerable) hands the backpack to it. Only stack items
// (fuel cans) take a place, _maxCount at most, each 0.6 units above the last; currency items
// fly in, credit the wallet and vanish, and are taken even when the backpack is full.
//
// Content fields: "_carryTransform" (the anchor items fly to and attach to), "_maxCount"
// (default 10). The carrier (IBackpackCarryable) is found on the object or a parent.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/camp/IBackpackCarryable.h"
#include "game/pickups/CollectableItem.h"

class Backpack : public engine::Behaviour {
    ENGINE_COMPONENT(Backpack)
public:
    static constexpr float kPlaceHeight = 0.6f;

    void Fields(engine::FieldVisitor& v) override {
        v("_carryTransform", _carryTransform);
        v("_maxCount", _maxCount);
    }

    engine::Transform* CarryTransform() const { return _carryTransform.Get(); }
    // Stacked items (currency items never count).
    int Count() const { return static_cast<int>(_stackItems.size()); }
    bool IsFull() const { return Count() == _maxCount; }
    int MaxCount() const { return _maxCount; }

    // Offset of the top place from the anchor: up × ((Count - 1) × 0.6).
    engine::Vec3 GetPlacePosition() const;
    // Puts `item` in (a stack item onto the column) and sends it flying to its place.
    void PutItem(CollectableItem& item);
    // Takes out the topmost stacked item of `type`; the items above it move down to close the
    // gap. Null, with no change raised, when none is carried.
    CollectableItem* GetItem(CollectableType type);

    // After every put and every successful take.
    engine::Event<> OnCountChange;

protected:
    void Start() override;

private:
    engine::Ref<engine::Transform> _carryTransform;
    int _maxCount = 10;
    engine::Ref<IBackpackCarryable> _carryable;
    std::vector<engine::Ref<CollectableItem>> _stackItems;  // the last is the top

    void Carryable_OnTriggerEnter(engine::Collider& other);
    void Carryable_OnTriggerExit(engine::Collider& other);
    void CloseGap(size_t removed);
};
