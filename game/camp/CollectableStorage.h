#pragma once
// CollectableStorage: a pile of items at a camp station. A giving storage feeds its items one by
// one into a backpack standing at it (the fuel station, the dump's gear pile); a taking storage
// pulls items of its _collectableType out of the backpack onto its pile (the helicopter's tank).
// One transfer routine runs per backpack from its enter to its exit, every 0.2 s / _speed. Items
// lying in the pile have their collider off, so a passing backpack cannot pick them up again.
// Count includes items still jumping onto the pile; the pile has no capacity.
//
// Content fields: "_stack" (the pile's ItemStack), "_collectableType" (0 fuel, 1 gear, 2 money),
// "_storageType" (0 giving, 1 taking), "_speed" (pace multiplier, at least 0.01, default 1).
// The object needs a trigger collider for the backpack to walk into.
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/camp/Backpack.h"
#include "game/camp/IBackpackTriggerable.h"
#include "game/camp/ItemStack.h"
#include "game/pickups/CollectableItem.h"

class CollectableStorage : public engine::Behaviour, public IBackpackTriggerable {
    ENGINE_COMPONENT(CollectableStorage)
public:
    enum class StorageType { Giveable = 0, Takeable = 1 };

    static constexpr float kMinSpeed = 0.01f;
    static constexpr float kTakeDelay = 0.2f;
    static constexpr float kGiveDelay = 0.2f;
    static constexpr float kTakeJumpSeconds = 0.3f;

    void Fields(engine::FieldVisitor& v) override {
        v("_stack", _stack);
        v("_collectableType", _collectableType);
        v("_storageType", _storageType);
        v("_speed", _speed);
    }

    int Count() const { return static_cast<int>(_items.size()); }
    StorageType GetStorageType() const { return _storageType; }
    ::CollectableType GetCollectableType() const { return _collectableType; }

    // A second enter of a backpack that already has a routine here keeps that one; an exit
    // without one does nothing.
    void OnBackpackTriggerEnter(Backpack& backpack) override;
    void OnBackpackTriggerExit(Backpack& backpack) override;

    // Places `item` on the pile's next place at once.
    void AddItem(CollectableItem& item);
    // Sends `item` jumping onto the pile's next place over `time` seconds; it counts at once.
    void AddItemWithAnim(CollectableItem& item, float time);

    // After every change of the pile.
    engine::Event<> OnCountChanged;

protected:
    // A speed below 0.01 would divide by zero or transfer every frame: one error line, 0.01.
    void Awake() override;

private:
    using Running = std::vector<std::pair<engine::Ref<Backpack>, engine::RoutineHandle>>;

    engine::Ref<ItemStack> _stack;
    ::CollectableType _collectableType = ::CollectableType::Fuel;
    StorageType _storageType = StorageType::Giveable;
    float _speed = 1;
    Running _takeCoroutines;
    Running _giveCoroutines;
    std::vector<engine::Ref<CollectableItem>> _items;  // the last is the top

    Running& RoutinesOfMyKind();
    engine::Routine TakeRoutine(engine::Ref<Backpack> backpack);
    engine::Routine GiveRoutine(engine::Ref<Backpack> backpack);
    bool TryGive(Backpack& backpack);
    void NextPlace(engine::Vec3& position, engine::Quat& rotation) const;
    void Push(CollectableItem& item);
    CollectableItem* Top() const;
};
