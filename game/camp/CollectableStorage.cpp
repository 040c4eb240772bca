/*
 * Moves items between a pile and the backpacks standing at it. An enter starts a take or give
 * loop, chosen by the storage type, and records its handle under that backpack; the exit uses the
 * record to stop it. The take loop pulls an item from the backpack and pushes it onto the pile,
 * the give loop pops the top and hands it over. Both report through OnCountChanged after the pile
 * has changed.
 */
#include "game/camp/CollectableStorage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

void CollectableStorage::Awake() {
    if (_speed < kMinSpeed) {
        engine::Log::Error("CollectableStorage \"" + GetGameObject().Name() + "\": _speed " +
                           std::to_string(_speed) + " is below 0.01; using 0.01");
        _speed = kMinSpeed;
    }
}

CollectableStorage::Running& CollectableStorage::RoutinesOfMyKind() {
    return _storageType == StorageType::Takeable ? _takeCoroutines : _giveCoroutines;
}

void CollectableStorage::OnBackpackTriggerEnter(Backpack& backpack) {
    Running& running = RoutinesOfMyKind();
    // Entries whose routine has ended are dropped before the search; one left behind would count
    // as already running and keep a new routine from starting.
    std::erase_if(running, [this](const auto& entry) { return !IsRunning(entry.second); });
    const bool already = std::any_of(running.begin(), running.end(),
                                     [&](const auto& entry) { return entry.first == &backpack; });
    if (already)
        return;
    engine::Ref<Backpack> ref(backpack);
    engine::RoutineHandle handle = _storageType == StorageType::Takeable
                                       ? StartRoutine(TakeRoutine(ref))
                                       : StartRoutine(GiveRoutine(ref));
    running.emplace_back(ref, handle);
}

void CollectableStorage::OnBackpackTriggerExit(Backpack& backpack) {
    Running& running = RoutinesOfMyKind();
    auto it = std::find_if(running.begin(), running.end(),
                           [&](const auto& entry) { return entry.first == &backpack; });
    if (it == running.end())
        return;
    StopRoutine(it->second);
    running.erase(it);
}

engine::Routine CollectableStorage::TakeRoutine(engine::Ref<Backpack> backpack) {
    // The Ref is resolved again on every pass, so the loop ends by itself once the backpack is
    // destroyed.
    while (Backpack* carrier = backpack.Get()) {
        if (CollectableItem* item = carrier->GetItem(_collectableType))
            AddItemWithAnim(*item, kTakeJumpSeconds);
        // A _speed of 2 waits 0.1 s, the minimum of 0.01 waits 20 s. The wait also follows a pass
        // that moved nothing, so an empty backpack is asked again at the same pace.
        co_await engine::WaitSeconds{kTakeDelay / _speed};
    }
}

engine::Routine CollectableStorage::GiveRoutine(engine::Ref<Backpack> backpack) {
    while (Backpack* carrier = backpack.Get()) {
        TryGive(*carrier);
        co_await engine::WaitSeconds{kGiveDelay / _speed};
    }
}

bool CollectableStorage::TryGive(Backpack& backpack) {
    CollectableItem* top = Top();
    // A stack item on top waits for room; currency items go into a full backpack too.
    if (!top || (backpack.IsFull() && top->IsStackInBackpack()))
        return false;
    // Popped before the hand-over, so anything PutItem sets off already sees the smaller Count.
    _items.pop_back();
    backpack.PutItem(*top);
    OnCountChanged.Raise();
    return true;
}

void CollectableStorage::AddItem(CollectableItem& item) {
    engine::Vec3 position;
    engine::Quat rotation;
    NextPlace(position, rotation);
    item.GetTransform().SetPositionAndRotation(position, rotation);
    Push(item);
}

void CollectableStorage::AddItemWithAnim(CollectableItem& item, float time) {
    engine::Vec3 position;
    engine::Quat rotation;
    // Must come before Push: Count is then the zero-based index of the free place. With 3 items
    // lying there, the new one gets index 3.
    NextPlace(position, rotation);
    item.TakeFromBackpack(position, rotation, time);
    Push(item);
}

void CollectableStorage::NextPlace(engine::Vec3& position, engine::Quat& rotation) const {
    if (const ItemStack* stack = _stack.Get()) {
        stack->GetPosition(Count(), position, rotation);
        return;
    }
    // Without a stack, every item goes to the storage's own pose, one on top of another.
    position = GetTransform().Position();
    rotation = GetTransform().Rotation();
}

void CollectableStorage::Push(CollectableItem& item) {
    // Lying in the pile, the item must not be picked up by a passing backpack's contact.
    if (engine::Collider* collider = item.GetComponent<engine::Collider>())
        collider->SetEnabled(false);
    _items.emplace_back(item);
    OnCountChanged.Raise();
}

CollectableItem* CollectableStorage::Top() const {
    return _items.empty() ? nullptr : _items.back().Get();
}
