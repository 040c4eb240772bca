#pragma once
// CollectableItem: a small thing (a coin, a gear, a fuel can) that flies into a carrier: the
// camp character's backpack, or a collector in a raid.
//
//   item.PutIntoBackpack(collector.GetTransform(), {0, 0.5f, 0});   // 0.3 s arc, then attached
//   item.TakeFromBackpack(pilePosition, pileRotation, 0.4f);        // a jump out to a pile
//
// The flight homes in on the carrier frame by frame (scaled time), peaks 1 unit above the straight
// line and lands at the carrier's anchor plus the offsets. OnBackpackPut is raised when a flight
// begins, OnBackpackPutAnimEnd when it lands, with the landing sound of its type. A flight in
// progress ignores another PutIntoBackpack; a carrier destroyed meanwhile leaves the item to land
// where it was heading. Pickable (collider on) per `_colliderActiveOnStart` when created and again
// whenever a pool hands the item out anew; never pickable from the start of a flight on.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "game/pickups/CollectableType.h"

class CollectableItem : public engine::Behaviour {
public:
    static constexpr float kPickupSeconds = 0.3f;
    // Height of the flight's arc above the straight line, world units.
    static constexpr float kPickupLift = 1;
    static constexpr float kTakeJumpPower = 2;

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_type", _type);
        v("_backpackOffsetPosition", _backpackOffsetPosition);
        v("_backpackOffsetRotation", _backpackOffsetRotation);
        v("_backpackScale", _backpackScale);
        v("_colliderActiveOnStart", _colliderActiveOnStart);
    }

    bool CanPutIntoBackpack() const { return _canPutIntoBackpack; }
    ::CollectableType CollectableType() const { return _type; }
    virtual bool IsStackInBackpack() const = 0;
    // How much of its kind the item is worth.
    virtual int CountInItem() const { return 1; }
    // True from the start of a flight until it lands.
    bool IsFlying() const { return _flying; }

    // Starts the flight into `target`, landing at `offset` in the target's frame.
    void PutIntoBackpack(engine::Transform& target, engine::Vec3 offset);
    // Sends the item from wherever it is to a world pose over `time` seconds; it stays unpickable.
    void TakeFromBackpack(engine::Vec3 position, engine::Quat rotation, float time);
    // For scene content: collider on, pickable.
    void MakePickable();

    // A flight into a carrier begins.
    engine::Event<> OnBackpackPut;
    // That flight has landed.
    engine::Event<> OnBackpackPutAnimEnd;
    // A loose item thrown out in a raid has come down at `point`, for the nearest collector.
    static inline engine::Event<CollectableItem&, engine::Vec3> OnLanded;

protected:
    void Awake() override;
    void OnEnable() override;
    // The item may be handed out again (a pool's next spawn resets it as new).
    void ReadyForReuse() { _inUse = false; }

private:
    ::CollectableType _type = ::CollectableType::Fuel;
    engine::Vec3 _backpackOffsetPosition{0};
    engine::Vec3 _backpackOffsetRotation{0};
    float _backpackScale = 1;
    bool _colliderActiveOnStart = true;

    engine::Ref<engine::Collider> _collider;
    engine::RoutineHandle _pickupCoroutine;
    bool _canPutIntoBackpack = false;
    bool _flying = false;
    // Set from the first flight until the item is ready to be handed out again (a currency item
    // at its landing), so a stack item in a backpack stays unpickable through (de)activations.
    bool _inUse = false;

    void ResetAsNew();
    void SetColliderEnabled(bool enabled);
    engine::Routine PickupAnimation(engine::Ref<engine::Transform> target, engine::Vec3 offset,
                                    float time);
    engine::Vec3 GoalOf(const engine::Transform& target, engine::Vec3 offset) const;
    void Land(engine::Transform* target);
};
